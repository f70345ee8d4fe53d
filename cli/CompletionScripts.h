// The shell completions of nelkor-disk, made from the table of commands
// (Commands.h) at build time. Each shell's script is written by hand once
// as a template (packaging/completion/*.in) that knows how to complete and
// holds marks such as @COMMANDS@; what to complete, the commands, their
// options, the options' values and the files each argument takes, is
// filled in here.
#pragma once

#include <string>
#include <string_view>

namespace nelkor::cli {

enum class Shell { Bash, Zsh, Fish };

// The script: the template with each of its marks filled in. Throws
// std::runtime_error for a mark that the shell's script has no text for,
// and for an option name that takes a value in one command and none in
// another (the scripts skip the value after a name, whatever the command).
std::string CompletionScript(Shell shell, std::string_view scriptTemplate);

}  // namespace nelkor::cli
