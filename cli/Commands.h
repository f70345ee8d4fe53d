// The commands of nelkor-disk, each declared once, in one table: its name,
// its summary, its arguments and options, and the function that runs it.
// The parser, the dispatch and --help (CommandLine.cpp), the shell
// completions made at build time (CompletionScripts.cpp) and the test of
// the man page all read this table; a command or an option is added here
// and nowhere else in the code.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace nelkor::cli {

// What an argument or an option takes from the command line.
enum class Takes {
    Argument,  // a word in its place, required: IMAGE, PATH
    Flag,      // nothing: --json
    Text,      // the word after it: -o FILE, --layout LAYOUT, --drive DRIVE
    Number,    // a whole number: --listo N
    Sector,    // a sector number, decimal or hexadecimal with 0x: --dir SECTOR
};

// What a shell offers for an argument or an option's value, besides any
// Choices.
enum class Completes { Nothing, Image, Folder, File, InfFile };

struct Option {
    std::string Names;                 // "--dir", "-o,--output"; an argument's: "IMAGE"
    Takes Value = Takes::Flag;
    std::string Help;                  // as --help shows it
    std::string ValueName;             // after the option in --help: "SECTOR"
    std::vector<std::string> Choices;  // the only values it takes, when there are few
    Completes Completion = Completes::Nothing;
};

// The names of an option one by one ("-o", "--output"), and the one a run
// function asks for it by: the last, the long one.
std::vector<std::string> NamesOf(const Option& option);
std::string KeyOf(const Option& option);

// What one command line gave one command, each option by its key.
class Arguments {
public:
    // What the parser writes for one option.
    struct Given {
        bool Flag = false;
        std::optional<std::string> Text;    // an argument, or a Text option
        std::optional<std::int64_t> Number;  // a Number or Sector option
    };

    explicit Arguments(const std::vector<Option>& options);

    // Whether the command has the option at all.
    bool Declares(std::string_view key) const;
    bool Flag(std::string_view key) const;
    std::optional<std::string> Text(std::string_view key) const;
    std::optional<std::int64_t> Number(std::string_view key) const;

    // The place the parser fills for an option. Each of these throws
    // std::logic_error for a key the command does not declare.
    Given& At(std::string_view key);

private:
    const Given& Get(std::string_view key) const;

    std::map<std::string, Given, std::less<>> given_;
};

// Runs a command on what its command line gave: the exit status.
using RunCommand = int (*)(const Arguments& given, std::ostream& out, std::ostream& err);

struct Command {
    std::string Name;
    std::string Summary;          // one line, as --help lists it
    std::vector<Option> Options;  // arguments in their order, options in the order --help lists them
    RunCommand Run = nullptr;
};

// Every command, in the order --help lists them.
const std::vector<Command>& Commands();

// The names that disk images usually end in, after the dot, as a shell
// offers them for IMAGE.
const std::vector<std::string>& ImageSuffixes();

}  // namespace nelkor::cli
