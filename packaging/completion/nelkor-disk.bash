# bash completion for nelkor-disk: its commands, each command's options and
# their values, and the files each argument takes (disk images by their
# usual names). Uses the helpers of the bash-completion package.

_nelkor_disk()
{
    local cur prev words cword split
    _init_completion -s || return

    # The command is the first word after the program's name that is not an
    # option: before it only --help and --version may stand, and they take
    # no value.
    local command= at
    for ((at = 1; at < cword; at++)); do
        if [[ ${words[at]} != -* ]]; then
            command=${words[at]}
            break
        fi
    done
    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--help --version' -- "$cur"))
        else
            COMPREPLY=($(compgen -W 'list tree extract extract-all info show check-inf' -- "$cur"))
        fi
        return
    fi

    case $prev in
        --dir) return ;;  # a sector number: nothing to offer
        --drive) COMPREPLY=($(compgen -W '0 2' -- "$cur")); return ;;
        --layout) COMPREPLY=($(compgen -W 'linear interleaved' -- "$cur")); return ;;
        --as) COMPREPLY=($(compgen -W 'auto basic text hex' -- "$cur")); return ;;
        --dialect) COMPREPLY=($(compgen -W '1 2 3 4 5 z80' -- "$cur")); return ;;
        --listo) COMPREPLY=($(compgen -W '0 1 2 3 4 5 6 7' -- "$cur")); return ;;
        --charset) COMPREPLY=($(compgen -W 'machine mode7 ascii' -- "$cur")); return ;;
        -o | --output) _filedir; return ;;
    esac
    $split && return

    local options
    case $command in
        list) options='--dir --json --charset --drive --layout' ;;
        tree) options='--json --charset --drive --layout' ;;
        extract) options='-o --output --force --drive --layout' ;;
        extract-all) options='--inf --force --drive --layout' ;;
        info) options='--json --charset --layout' ;;
        show) options='--as --dialect --bytes --listo --line-refs --variables --charset --drive --layout' ;;
        check-inf) options= ;;
        *) return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options --help" -- "$cur"))
        return
    fi

    # Which of the command's arguments is at the cursor: options and the
    # values that follow them do not count.
    local argument=0
    for ((at++; at < cword; at++)); do
        case ${words[at]} in
            --dir | --drive | --layout | --as | --dialect | --listo | --charset | -o | --output) ((at++)) ;;
            -*) ;;
            *) ((argument++)) ;;
        esac
    done

    case $command:$argument in
        list:0 | tree:0 | extract:0 | extract-all:0 | info:0 | show:0) _filedir 'ssd|dsd|img|adf|adl|ads|adm' ;;
        extract-all:1) _filedir -d ;;
        check-inf:0) _filedir inf ;;
        check-inf:1) _filedir ;;
    esac
} &&
    complete -F _nelkor_disk nelkor-disk
