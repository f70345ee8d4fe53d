#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "Commands.h"
#include "ExitStatus.h"
#include "Messages.h"
#include "SectorText.h"
#include "TerminalText.h"
#include "host/StandardStreams.h"

namespace nelkor::cli {
namespace {

// Checks a sector number as typed and hands it on in decimal.
CLI::Validator SectorNumber() {
    return CLI::Validator(
        [](std::string& text) {
            const std::optional<std::uint32_t> sector = ParseSector(text);
            if (!sector) {
                return "'" + text + "' is not a sector number (0 to 16777215, decimal or hexadecimal with 0x)";
            }
            text = std::to_string(*sector);
            return std::string();
        },
        "SECTOR");
}

// Checks an address as typed and hands it on in decimal.
CLI::Validator HexadecimalNumber() {
    return CLI::Validator(
        [](std::string& text) {
            const std::optional<std::uint32_t> number = ParseHexadecimal(text);
            if (!number) return "'" + text + "' is not a hexadecimal number of 32 bits (such as 1900, 0x1900 or &1900)";
            text = std::to_string(*number);
            return std::string();
        },
        "ADDRESS");
}

// The CLI11 option that parses one option or argument of the table into
// its place in given.
void AddOption(CLI::App& command, const Option& option, Arguments& given) {
    Arguments::Given& place = given.At(KeyOf(option));
    CLI::Option* added = nullptr;
    switch (option.Value) {
        case Takes::Flag:
            command.add_flag(option.Names, place.Flag, option.Help);
            return;
        case Takes::Argument:
            if (option.Repeats) {
                command.add_option(option.Names, place.Words, option.Help)->required()->expected(1, -1);
                return;
            }
            command.add_option_function<std::string>(
                       option.Names, [&place](const std::string& word) { place.Text = word; }, option.Help)
                ->required();
            return;
        case Takes::Text:
            added = command.add_option_function<std::string>(
                option.Names, [&place](const std::string& word) { place.Text = word; }, option.Help);
            if (!option.Choices.empty()) added->check(CLI::IsMember(option.Choices));
            break;
        case Takes::Number: {
            added = command.add_option_function<int>(
                option.Names, [&place](const int& number) { place.Number = number; }, option.Help);
            std::vector<int> choices;
            for (const std::string& choice : option.Choices) choices.push_back(std::stoi(choice));
            if (!choices.empty()) added->check(CLI::IsMember(choices));
            break;
        }
        case Takes::Sector:
            added = command.add_option_function<std::uint32_t>(
                option.Names, [&place](const std::uint32_t& sector) { place.Number = sector; }, option.Help);
            added->transform(SectorNumber());
            break;
        case Takes::Address:
            added = command.add_option_function<std::uint32_t>(
                option.Names, [&place](const std::uint32_t& number) { place.Number = number; }, option.Help);
            added->transform(HexadecimalNumber());
            break;
    }
    added->option_text(option.ValueName);
}

// The program and its commands, as the table declares them; what a command
// line gives goes into the Arguments of its command, by the command's name.
// Every command, with the options of each, or of only the one named when a
// command line names it first: the others can take no part in its parse, and
// setting up their options is most of the time that a short command takes.
void DefineCommands(CLI::App& app, std::map<std::string, Arguments, std::less<>>& given, std::string_view named) {
    app.set_version_flag("--version", std::string(ProgramName) + " " + NELKOR_VERSION);
    app.require_subcommand(1);
    app.allow_windows_style_options(false);  // "/x.ssd" is a path on every host
    app.footer("Exit status: 0 success, 1 an image that cannot be read or an entry that failed, 2 a usage error.");
    const bool oneNamed = std::any_of(Commands().begin(), Commands().end(),
                                      [&](const Command& command) { return command.Name == named; });
    for (const Command& command : Commands()) {
        CLI::App* parser = app.add_subcommand(command.Name, command.Summary);
        Arguments& arguments = given.emplace(command.Name, Arguments(command.Options)).first->second;
        if (oneNamed && command.Name != named) continue;
        for (const Option& option : command.Options) AddOption(*parser, option, arguments);
    }
}

// The first word that is not an option, when it names no command and none
// was taken: a command mistyped, which the parser would only call missing.
std::optional<std::string> UnknownCommand(const CLI::App& app, int argc, const char* const* argv) {
    if (!app.get_subcommands().empty()) return std::nullopt;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word.starts_with('-')) continue;
        const auto commands = app.get_subcommands([](const CLI::App*) { return true; });
        const bool known = std::any_of(commands.begin(), commands.end(),
                                       [&](const CLI::App* command) { return command->check_name(std::string(word)); });
        if (known) return std::nullopt;
        return std::string(word);
    }
    return std::nullopt;
}

// "list, tree, ...": the commands, in the order --help gives them.
std::string CommandNames() {
    std::string names;
    for (const Command& command : Commands()) {
        if (!names.empty()) names += ", ";
        names += command.Name;
    }
    return names;
}

// The table's command that the parsed command line chose: exactly one, as
// the parser requires one.
const Command& ChosenCommand(const CLI::App& app) {
    const std::string chosen = app.get_subcommands().front()->get_name();
    for (const Command& command : Commands()) {
        if (command.Name == chosen) return command;
    }
    throw std::logic_error("no command " + chosen + " in the table");
}

// A terminal shows names in the charset that the command's --charset names.
void ShowNamesIn(const Arguments& given, std::ostream& out, std::ostream& err) {
    if (!given.Declares("--charset")) return;
    const std::optional<std::string> named = given.Text("--charset");
    const Charset charset = named ? *CharsetNamed(*named) : Charset::Machine;
    for (std::ostream* stream : {&out, &err}) {
        if (WritesToTerminal(*stream)) MarkAsTerminal(*stream, charset);
    }
}

int ParseAndRun(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app("Lists and extracts the files of Nelkor DFS and ADFS disk images, and describes the disks.", std::string(ProgramName));
    std::map<std::string, Arguments, std::less<>> given;
    DefineCommands(app, given, argc > 1 ? std::string_view(argv[1]) : std::string_view());
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(error, out, err);
        if (const std::optional<std::string> unknown = UnknownCommand(app, argc, argv)) {
            Report(err, "unknown command '" + *unknown + "'; the commands are: " + CommandNames());
        } else {
            Report(err, error.what());
        }
        err << "Run '" << ProgramName << " --help' for usage.\n";
        return ExitUsage;
    }
    try {
        const Command& command = ChosenCommand(app);
        const Arguments& arguments = given.at(command.Name);
        ShowNamesIn(arguments, out, err);
        return command.Run(arguments, out, err);
    } catch (const std::exception& failure) {
        Report(err, failure.what());
        return ExitFailure;
    }
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv) {
    PassStandardStreamsAsBytes();
    if (IsTerminal(StandardStream::Output)) MarkAsTerminal(std::cout, Charset::Machine);
    if (IsTerminal(StandardStream::Error)) MarkAsTerminal(std::cerr, Charset::Machine);
    const int status = ParseAndRun(argc, argv, std::cout, std::cerr);
    if (!std::cout.flush()) {
        const int error = errno;
        if (ReaderHasGone(error)) EndForLostReader();
        Report(std::cerr, "standard output", std::strerror(error));
        return ExitFailure;
    }
    return status;
}

}  // namespace nelkor::cli
