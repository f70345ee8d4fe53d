# fish completion for nelkor-disk: its commands, each command's options and
# their values, and the files each argument takes (disk images by their
# usual names).

# True when the word being typed is argument number $argv[1] (from 0) of one
# of the commands named after it. Options and the values that follow them do
# not count; the command is the first word that is not an option.
function __nelkor_disk_argument_is
    set -l position $argv[1]
    set -l commands $argv[2..-1]
    set -l command
    set -l count 0
    set -l value_follows 0
    for word in (commandline -opc)[2..-1]
        if test $value_follows = 1
            set value_follows 0
        else if contains -- $word --dir --drive --layout --as --dialect --listo --charset -o --output
            set value_follows 1
        else if string match -q -- '-*' $word
            continue
        else if test -z "$command"
            set command $word
        else
            set count (math $count + 1)
        end
    end
    test $value_follows = 0; and test $count = $position; and contains -- "$command" $commands
end

# The files being typed whose names end in a point and one of the suffixes
# given, in any case, and the folders that may hold them.
function __nelkor_disk_files
    set -l suffixes (string join '|' -- $argv)
    for file in (complete -C "__fish_command_without_completions "(commandline -ct))
        if string match -q -- '*/' $file; or string match -qri -- "\\.($suffixes)\$" $file
            echo $file
        end
    end
end

set -l commands list tree extract extract-all info show check-inf

complete -c nelkor-disk -f
complete -c nelkor-disk -s h -l help -d 'Print the usage'
complete -c nelkor-disk -n "not __fish_seen_subcommand_from $commands" -l version -d 'Print the version'

complete -c nelkor-disk -n "not __fish_seen_subcommand_from $commands" -a list -d 'List the DFS catalogue or an ADFS directory'
complete -c nelkor-disk -n "not __fish_seen_subcommand_from $commands" -a tree -d 'List every entry reachable from the root'
complete -c nelkor-disk -n "not __fish_seen_subcommand_from $commands" -a extract -d 'Write one file of the disk to a host file'
complete -c nelkor-disk -n "not __fish_seen_subcommand_from $commands" -a extract-all -d 'Write every file of the disk below a folder'
complete -c nelkor-disk -n "not __fish_seen_subcommand_from $commands" -a info -d 'Describe the disk: format, layout, sides, space'
complete -c nelkor-disk -n "not __fish_seen_subcommand_from $commands" -a show -d 'Show a file of the disk as BASIC, text or hex'
complete -c nelkor-disk -n "not __fish_seen_subcommand_from $commands" -a check-inf -d 'Check a file against its .inf line'

complete -c nelkor-disk -n '__fish_seen_subcommand_from list' -l dir -x -d 'ADFS: list the directory at this sector'
complete -c nelkor-disk -n '__fish_seen_subcommand_from list tree info' -l json -d 'Print one JSON object'
complete -c nelkor-disk -n '__fish_seen_subcommand_from list tree extract extract-all show' -l drive -x -a '0 2' -d 'Side of a double-sided DFS image'
complete -c nelkor-disk -n '__fish_seen_subcommand_from list tree extract extract-all info show' -l layout -x -a 'linear interleaved' -d 'How the image lays out its sectors'
complete -c nelkor-disk -n '__fish_seen_subcommand_from extract' -s o -l output -r -F -d 'Write to FILE, or with - to standard output'
complete -c nelkor-disk -n '__fish_seen_subcommand_from extract extract-all' -l force -d 'Replace files that exist'
complete -c nelkor-disk -n '__fish_seen_subcommand_from extract-all' -l inf -d 'Write NAME.inf beside each file'
complete -c nelkor-disk -n '__fish_seen_subcommand_from show' -l as -x -a 'auto basic text hex' -d 'How to show the file'
complete -c nelkor-disk -n '__fish_seen_subcommand_from show' -l dialect -x -a '1 2 3 4 5 z80' -d 'The BASIC a program is in'
complete -c nelkor-disk -n '__fish_seen_subcommand_from show' -l bytes -d 'Exactly the bytes the machine lists'
complete -c nelkor-disk -n '__fish_seen_subcommand_from show' -l listo -x -a '0 1 2 3 4 5 6 7' -d 'The machine\'s LISTO spacing and indentation'
complete -c nelkor-disk -n '__fish_seen_subcommand_from show' -l line-refs -d 'A table of the line numbers a program names'
complete -c nelkor-disk -n '__fish_seen_subcommand_from show' -l variables -d 'A table of a program\'s variables'
complete -c nelkor-disk -n '__fish_seen_subcommand_from list tree info show' -l charset -x -a 'machine mode7 ascii' -d 'How names and texts are shown'

complete -c nelkor-disk -n '__nelkor_disk_argument_is 0 list tree extract extract-all info show' -a '(__nelkor_disk_files ssd dsd img adf adl ads adm)'
complete -c nelkor-disk -n '__nelkor_disk_argument_is 1 extract-all' -a '(__fish_complete_directories)'
complete -c nelkor-disk -n '__nelkor_disk_argument_is 0 check-inf' -a '(__nelkor_disk_files inf)'
complete -c nelkor-disk -n '__nelkor_disk_argument_is 1 check-inf' -F
