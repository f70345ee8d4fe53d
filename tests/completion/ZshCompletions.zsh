#!/usr/bin/env zsh
# Prints the words that zsh's completion offers for a command line typed up
# to its end, one a line. An interactive zsh on a pseudo-terminal, with a
# start-up file of its own in the scratch folder given, loads the completion
# functions of the folder given; a press of Tab at the end of the line then
# prints what they offer, and that shell ends.
#   zsh -f ZshCompletions.zsh FUNCTIONS_FOLDER SCRATCH_FOLDER LINE
functions_folder=$1 scratch=$2 line=$3

cat >$scratch/.zshrc <<START
fpath=(${(q)functions_folder} \$fpath)
autoload -Uz compinit && compinit -u -D
zstyle ':completion:*' list-grouped false
zstyle ':completion:*' insert-tab false
# Matches that a function only asks about (-O, -A, -D) go on as asked; the
# others are printed, each on a line of its own, and then offered.
compadd() {
    if [[ \${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then
        builtin compadd "\$@"
        return
    fi
    local -a offered
    builtin compadd -A offered "\$@"
    (( \$#offered )) && print -rl -- "" "offered:"\${^offered}
    builtin compadd "\$@"
}
finished() { print -r -- "completion over" }
comppostfuncs=(finished exit)
bindkey '^I' complete-word
START

zmodload zsh/zpty
ZDOTDIR=$scratch zpty shell zsh -i
zpty -w -n shell "$line"$'\t'
zpty -r shell output '*completion over*'
zpty -d shell
for said in ${(f)output//$'\r'/}; do
    [[ $said == offered:* ]] && print -r -- ${said#offered:}
done
