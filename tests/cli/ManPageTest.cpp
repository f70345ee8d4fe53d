// The man page nelkor-disk(1) against the table of commands: every command
// and every option of the table is described there, and nothing else, so a
// new command or option cannot be left out of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Commands.h"

namespace {

using nelkor::cli::Command;
using nelkor::cli::Commands;
using nelkor::cli::NamesOf;
using nelkor::cli::Option;
using nelkor::cli::Takes;
using Names = std::set<std::string>;

std::vector<std::string> PageLines() {
    std::ifstream in(NELKOR_MAN_PAGE);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines of the section headed ".SH NAME", up to the next section.
std::vector<std::string> Section(const std::vector<std::string>& lines, const std::string& name) {
    std::vector<std::string> section;
    bool inside = false;
    for (const std::string& line : lines) {
        if (line.starts_with(".SH ")) {
            if (inside) break;
            inside = line == ".SH " + name;
        } else if (inside) {
            section.push_back(line);
        }
    }
    return section;
}

// The options that a line of roff names: "\-\-dir", "\-o".
Names OptionsIn(const std::string& line) {
    std::string text = std::regex_replace(line, std::regex(R"(\\-)"), "-");
    static const std::regex option(R"((^|[\s"\[(])(--?[a-z][a-z-]*))");
    Names names;
    for (std::sregex_iterator at(text.begin(), text.end(), option), end; at != end; ++at) names.insert((*at)[2]);
    return names;
}

// The first word of a roff line after its request: the command of a
// ".BI "list " IMAGE" tag.
std::string FirstWord(const std::string& line) {
    static const std::regex word(R"(^\.[A-Z]+ "?([^\s"]+))");
    std::smatch match;
    return std::regex_search(line, match, word) ? match[1].str() : "";
}

bool IsCommand(const std::string& word) {
    for (const Command& command : Commands()) {
        if (command.Name == word) return true;
    }
    return false;
}

Names OptionsOf(const Command& command) {
    Names names;
    for (const Option& option : command.Options) {
        if (option.Value == Takes::Argument) continue;
        for (const std::string& name : NamesOf(option)) names.insert(name);
    }
    return names;
}

// What the COMMANDS section describes: each command's own options, in the
// indented list below its item, and the options described once for all,
// in items of their own.
struct Described {
    std::map<std::string, Names> ByCommand;
    Names ForAll;
    std::vector<std::string> Unknown;  // items that name no command and no option
};

Described CommandsSection(const std::vector<std::string>& lines) {
    Described described;
    std::string command;  // the one whose indented list this is
    int depth = 0;
    for (std::size_t at = 0; at + 1 < lines.size(); ++at) {
        if (lines[at] == ".RS") ++depth;
        if (lines[at] == ".RE") --depth;
        if (lines[at] != ".TP") continue;
        const std::string& tag = lines[at + 1];
        const Names options = OptionsIn(tag);
        if (depth > 0) {
            described.ByCommand[command].insert(options.begin(), options.end());
        } else if (IsCommand(FirstWord(tag))) {
            command = FirstWord(tag);
            described.ByCommand[command];
        } else if (!options.empty()) {
            described.ForAll.insert(options.begin(), options.end());
            command.clear();
        } else {
            described.Unknown.push_back(tag);
        }
    }
    return described;
}

// The options that each command's line of the SYNOPSIS names.
std::map<std::string, Names> Synopsis(const std::vector<std::string>& lines) {
    std::map<std::string, Names> synopsis;
    std::string command;
    for (const std::string& line : lines) {
        if (line == ".br" || line == ".PP") {
            command.clear();
            continue;
        }
        if (line.starts_with(".B nelkor-disk ")) {
            command = line.substr(std::string(".B nelkor-disk ").size());
            synopsis[command];
            continue;
        }
        if (command.empty()) continue;
        const Names options = OptionsIn(line);
        synopsis[command].insert(options.begin(), options.end());
    }
    return synopsis;
}

TEST(ManPage, DescribesEveryCommandAndOptionOfTheTableAndNoOther) {
    const std::vector<std::string> lines = PageLines();
    ASSERT_FALSE(lines.empty()) << "cannot read " << NELKOR_MAN_PAGE;
    const Described described = CommandsSection(Section(lines, "COMMANDS"));
    EXPECT_EQ(described.Unknown, std::vector<std::string>{});

    Names everyOption{"-h", "--help", "--version"};
    for (const Command& command : Commands()) {
        ASSERT_TRUE(described.ByCommand.contains(command.Name)) << command.Name << " has no item under COMMANDS";
        const Names own = described.ByCommand.at(command.Name);
        const Names options = OptionsOf(command);
        everyOption.insert(options.begin(), options.end());
        for (const std::string& option : options) {
            EXPECT_TRUE(own.contains(option) || described.ForAll.contains(option))
                << option << " of " << command.Name << " is not described under COMMANDS";
        }
        for (const std::string& option : own) {
            EXPECT_TRUE(options.contains(option)) << option << " is described under " << command.Name
                                                  << ", which has no such option";
        }
    }
    for (const std::string& option : described.ForAll) {
        EXPECT_TRUE(everyOption.contains(option)) << option << " is described, and no command has it";
    }
}

// The SYNOPSIS gives each command with the options described below it
// alone (by one of its names at least); those described for all follow it
// once.
TEST(ManPage, SynopsisGivesEachCommandWithItsOwnOptions) {
    const std::vector<std::string> lines = PageLines();
    const Described described = CommandsSection(Section(lines, "COMMANDS"));
    const std::map<std::string, Names> synopsis = Synopsis(Section(lines, "SYNOPSIS"));
    for (const Command& command : Commands()) {
        ASSERT_TRUE(synopsis.contains(command.Name)) << command.Name << " is not in the SYNOPSIS";
        const Names& given = synopsis.at(command.Name);
        const Names& own = described.ByCommand.at(command.Name);
        for (const Option& option : command.Options) {
            if (option.Value == Takes::Argument) continue;
            const std::vector<std::string> names = NamesOf(option);
            const bool ownOption = own.contains(names.back());
            const bool inSynopsis =
                std::any_of(names.begin(), names.end(), [&](const std::string& name) { return given.contains(name); });
            EXPECT_EQ(inSynopsis, ownOption) << names.back() << " in the SYNOPSIS line of " << command.Name;
        }
    }
}

}  // namespace
