#!/usr/bin/env bash
# Asks a shell's completion of nelkor-disk to complete command lines, as the
# shell does at a press of Tab, in a scratch folder of files named like disk
# images and like other things, and compares the words offered.
#   CompletionTest.sh bash BASH_COMPLETION_LIBRARY nelkor-disk.bash
#   CompletionTest.sh fish nelkor-disk.fish
#   CompletionTest.sh zsh FOLDER_OF__nelkor-disk
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
shell=$1
case $shell in
    bash) library=$2 script=$3 ;;
    fish | zsh) script=$2 ;;
    *) echo "no such shell: $shell" >&2; exit 2 ;;
esac
if [[ $shell == bash && ! -r $library ]]; then
    echo "bash-completion's library is not installed ($library): install Debian's bash-completion" >&2
    exit 1
fi
if ! command -v "$shell" >/dev/null; then
    echo "$shell is not installed: install Debian's $shell" >&2
    exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A home of its own, so that no user's completions or settings take part.
mkdir "$scratch/home" "$scratch/files"
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home XDG_DATA_HOME=$scratch/home
cd "$scratch/files" || exit 1
mkdir games
touch a.ssd b.DSD c.img d.adf e.adl f.ads g.adm notes.txt disk.inf

if [[ $shell == bash ]]; then
    source "$library" || exit 1
    source "$script" || exit 1
fi

# The words offered for a command line typed up to its end, sorted, each
# once, on one line, folders without their closing "/".
offered() {
    if [[ $shell == bash ]]; then
        # Words break where bash breaks them, at blanks and at "=".
        COMP_LINE=$1
        COMP_POINT=${#COMP_LINE}
        read -ra COMP_WORDS <<<"${COMP_LINE//=/ = }"
        [[ $COMP_LINE == *[\ =] ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMPREPLY=()
        _nelkor_disk nelkor-disk "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf '%s\n' "${COMPREPLY[@]}"
    elif [[ $shell == fish ]]; then
        # fish offers a value typed after "=" with its option in front.
        fish --no-config -c 'source $argv[1]; complete -C $argv[2]' "$script" "$1" | cut -f1 | sed 's/^--[a-z]*=//'
    else
        zsh -f "$here/ZshCompletions.zsh" "$script" "$HOME" "$1"
    fi | sed 's|/$||' | LC_ALL=C sort -u | paste -sd ' '
}

images='a.ssd b.DSD c.img d.adf e.adl f.ads g.adm games'
everything='a.ssd b.DSD c.img d.adf disk.inf e.adl f.ads g.adm games notes.txt'
failures=0
while IFS='|' read -r line expected; do
    got=$(offered "$line")
    if [[ $got != "$expected" ]]; then
        printf '%s completing "%s"\n  expected: %s\n  offered:  %s\n' "$shell" "$line" "$expected" "$got"
        ((failures++))
    fi
done <<CASES
nelkor-disk ex|extract extract-all
nelkor-disk |check-inf extract extract-all info list show tree
nelkor-disk --|--help --version
nelkor-disk list --|--charset --dir --disk --drive --help --json --layout
nelkor-disk tree --|--charset --disk --drive --help --json --layout
nelkor-disk extract --|--disk --drive --force --help --layout --output
nelkor-disk extract-all --|--disk --drive --force --help --inf --layout
nelkor-disk info --|--charset --check --disk --help --json --layout
nelkor-disk show --|--as --bytes --charset --dialect --disk --drive --force --help --layout --line-refs --listo --mode --output --variables
nelkor-disk check-inf --|--help
nelkor-disk list |$images
nelkor-disk show |$images
nelkor-disk list ga|games
nelkor-disk list --dir 7 |$images
nelkor-disk list --json --dir=7 |$images
nelkor-disk list a.ssd --drive |0 2
nelkor-disk tree --layout=in|interleaved
nelkor-disk show a.ssd \$.HELLO --as |auto basic hex picture text
nelkor-disk show a.ssd \$.HELLO --dialect |1 2 3 4 5 z80
nelkor-disk show --charset |ascii machine mode7
nelkor-disk show --listo 7 |$images
nelkor-disk show a.ssd \$.TITLE --mode |0 1 2 3 4 5 6 7
nelkor-disk show a.ssd \$.TITLE -o |$everything
nelkor-disk extract a.ssd \$.HELLO -o |$everything
nelkor-disk extract-all --force d.adf |games
nelkor-disk check-inf |disk.inf games
nelkor-disk check-inf disk.inf |$everything
CASES

exit $((failures > 0))
