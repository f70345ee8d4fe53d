/*
 * Turns the command table into a completion script for bash, zsh or fish by filling the @NAME@
 * marks of a template. CompletionScript first checks that option names agree between commands,
 * then has one function per shell walk Commands() and return a map from mark to text, and last
 * copies the template with the marks replaced. FilesFor and the quoting helpers give each shell
 * its own syntax. Nothing is kept between calls. A mark in the template without a text throws,
 * while a text that the template never asks for is passed over silently.
 */
#include "CompletionScripts.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Commands.h"

namespace nelkor::cli {
namespace {

using Marks = std::map<std::string, std::string, std::less<>>;

// True for Text, Number and Sector. Written as exclusions, so a new kind of Takes counts as taking
// a value unless it is added here.
bool TakesValue(const Option& option) { return option.Value != Takes::Argument && option.Value != Takes::Flag; }

std::string Joined(const std::vector<std::string>& words, std::string_view between) {
    std::string text;
    for (const std::string& word : words) {
        // The separator depends on the text so far, not on the position, so empty words at the
        // front vanish without one, while an empty word later on leaves two separators in a row.
        // FishMarks uses the latter for its blank lines.
        if (!text.empty()) text += between;
        text += word;
    }
    return text;
}

std::string Lower(std::string text) {
    // The unsigned char matters: std::tolower is undefined for the negative values that a plain
    // char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return text;
}

std::string Replaced(std::string text, std::string_view what, std::string_view with) {
    // The search goes on after the inserted text. Doubling a backslash would otherwise find its
    // own result and never end. For the same reason the searched text must not be empty.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

// Lines each made of the patterns that share one action, in the order the
// actions first appear: "PATTERN | PATTERN) ACTION ;;".
class CaseArms {
public:
    void Add(const std::string& pattern, const std::string& action) {
        // The action's whole text is the key: two patterns share an arm exactly when their actions
        // are equal character for character.
        auto found = std::find_if(arms_.begin(), arms_.end(), [&](const auto& arm) { return arm.second == action; });
        if (found == arms_.end()) {
            arms_.emplace_back(std::vector<std::string>{}, action);
            // emplace_back may move the vector's storage and invalidate iterators, so the new arm
            // is looked up afresh.
            found = arms_.end() - 1;
        }
        found->first.push_back(pattern);
    }

    // Yields one line per arm, such as "list:--drive | tree:--drive) ACTION ;;", with no newline
    // after the last. Without arms the result is empty.
    std::string Lines(std::string_view indent) const {
        std::vector<std::string> lines;
        for (const auto& [patterns, action] : arms_) {
            lines.push_back(std::string(indent) + Joined(patterns, " | ") + ") " + action + " ;;");
        }
        return Joined(lines, "\n");
    }

private:
    // Patterns first, then their action. A vector and not a map, since a map would sort the arms
    // by action.
    std::vector<std::pair<std::vector<std::string>, std::string>> arms_;
};

std::vector<std::string> CommandNames() {
    std::vector<std::string> names;
    for (const Command& command : Commands()) names.push_back(command.Name);
    return names;
}

// Every name of an option that takes a value, each once; a name that takes
// a value in one command and none in another is refused.
std::vector<std::string> ValueOptionNames() {
    std::map<std::string, bool, std::less<>> takesValue;
    std::vector<std::string> names;
    for (const Command& command : Commands()) {
        for (const Option& option : command.Options) {
            if (option.Value == Takes::Argument) continue;
            for (const std::string& name : NamesOf(option)) {
                // emplace leaves an existing entry alone and returns it, so the first command to
                // use a name settles its meaning. --force is a flag in extract, and its later uses
                // in extract-all and show are compared with that.
                const auto [known, added] = takesValue.emplace(name, TakesValue(option));
                if (!added && known->second != TakesValue(option)) {
                    throw std::runtime_error("the option " + name + " takes a value in one command and none in another");
                }
                // Only the first sighting adds the name, so --layout appears once although six
                // commands have it. The list begins --layout, --drive, --disk, --dir, --charset,
                // -o, --output.
                if (added && TakesValue(option)) names.push_back(name);
            }
        }
    }
    return names;
}

// Calls each(position, argument) for each argument of a command, counted from 0.
void ForEachArgument(const Command& command, const std::function<void(int, const Option&)>& each) {
    int position = 0;
    for (const Option& option : command.Options) {
        // The position advances for arguments alone: in extract, IMAGE is 0 and PATH is 1,
        // although --layout, --drive and --disk stand between them in the table.
        if (option.Value == Takes::Argument) each(position++, option);
    }
}

// What each shell offers for the files a kind of argument or value takes:
// bash's helper and its words, zsh's action, fish's options of complete.
struct Files {
    // Each is finished shell text, with its quotes, ready to be pasted into a generated line.
    std::string Bash;
    std::string Zsh;
    std::string Fish;
};

// One word of fish, in single quotes.
std::string FishWord(const std::string& text) {
    // Backslashes are doubled first; the other way round, the backslash put before a quote would
    // be doubled too and the quote would end the word.
    return "'" + Replaced(Replaced(text, "\\", "\\\\"), "'", "\\'") + "'";
}

Files FilesFor(Completes completion) {
    switch (completion) {
        case Completes::Image:
            // The quotes keep bash from reading | as a pipe, and (#i) makes the zsh pattern ignore
            // case. For fish the call in parentheses is quoted, so it runs when completing and not
            // when the script is loaded.
            return {"_filedir '" + Joined(ImageSuffixes(), "|") + "'",
                    "_files -g '*.(#i)(" + Joined(ImageSuffixes(), "|") + ")'",
                    "-a " + FishWord("(__nelkor_disk_files " + Joined(ImageSuffixes(), " ") + ")")};
        case Completes::Folder:
            return {"_filedir -d", "_files -/", "-a '(__fish_complete_directories)'"};
        case Completes::InfFile:
            return {"_filedir inf", "_files -g '*.(#i)inf'", "-a '(__nelkor_disk_files inf)'"};
        case Completes::File:
            return {"_filedir", "_files", "-F"};
        case Completes::Nothing:
            break;
    }
    // Completes::Nothing gives three empty strings. Callers test for it beforehand, because an
    // empty action pasted into a line would still leave its punctuation there.
    return {};
}

// ---- bash

Marks BashMarks() {
    // Patterns are "COMMAND:NAME" for options and "COMMAND:POSITION" for arguments, so the same
    // option can offer different things in different commands.
    CaseArms values;
    CaseArms options;
    CaseArms valueWords;
    CaseArms arguments;
    for (const Command& command : Commands()) {
        std::vector<std::string> optionNames;
        for (const Option& option : command.Options) {
            if (option.Value == Takes::Argument) continue;
            for (const std::string& name : NamesOf(option)) optionNames.push_back(name);
            // Comes after the names are collected: a flag such as --json must be offered as a
            // word, but has no value to complete.
            if (!TakesValue(option)) continue;
            std::string action;
            // Choices win over Completion. For --drive the action offers 0 and 2, cut down to
            // those that begin with what is typed in $cur.
            if (!option.Choices.empty()) {
                action = "COMPREPLY=($(compgen -W '" + Joined(option.Choices, " ") + "' -- \"$cur\")); return";
            } else if (option.Completion != Completes::Nothing) {
                action = FilesFor(option.Completion).Bash + "; return";
            } else {
                action = "return";  // nothing to offer
            }
            // The arm is added even when there is nothing to offer, so --dir still matches and
            // returns instead of falling through to other offers.
            for (const std::string& name : NamesOf(option)) {
                values.Add(command.Name + ":" + name, action);
                // Every pattern here has the same action, so CaseArms folds them into a single arm
                // that moves the script's counter past the value.
                valueWords.Add(command.Name + ":" + name, "((at++))");
            }
        }
        // Added for each command, even one without options: check-inf gets options=''.
        options.Add(command.Name, "options='" + Joined(optionNames, " ") + "'");
        ForEachArgument(command, [&](int position, const Option& argument) {
            // A PATH on the disk is not a host file, so extract:1 gets no arm, while extract-all:1
            // offers folders.
            if (argument.Completion == Completes::Nothing) return;
            arguments.Add(command.Name + ":" + std::to_string(position), FilesFor(argument.Completion).Bash);
        });
    }
    return {
        {"COMMANDS", Joined(CommandNames(), " ")},
        {"OPTION_VALUES", values.Lines("        ")},
        {"OPTIONS", options.Lines("        ")},
        {"VALUE_OPTIONS", valueWords.Lines("            ")},
        {"ARGUMENTS", arguments.Lines("        ")},
    };
}

// ---- zsh

// One word of zsh: in single quotes, or in double quotes when it holds a
// single quote and nothing that double quotes would expand.
std::string ZshWord(const std::string& text) {
    // Nothing is special to zsh within single quotes, so most plain text needs no more. The
    // summary of info has an apostrophe and gets double quotes. The help of --charset also has a
    // backquote, so it takes the last form, where each apostrophe closes the quotes, stands
    // escaped and opens them again.
    if (text.find('\'') == std::string::npos) return "'" + text + "'";
    if (text.find_first_of("\"$`\\!") == std::string::npos) return "\"" + text + "\"";
    return "'" + Replaced(text, "'", "'\\''") + "'";
}

// Text within the brackets of an option's description.
std::string ZshDescription(const std::string& text) {
    // The closing bracket would end the description early. Backslashes go first, so that those
    // added for the brackets are not doubled.
    return Replaced(Replaced(Replaced(text, "\\", "\\\\"), "[", "\\["), "]", "\\]");
}

// Text of a message between colons.
std::string ZshMessage(const std::string& text) { return Replaced(Replaced(text, "\\", "\\\\"), ":", "\\:"); }

// The _arguments spec of an option: its names, its description and, for a
// value, a message and what to offer.
std::string ZshOptionSpec(const Option& option) {
    // Stays empty for a flag. For --layout it becomes ":layout:(linear interleaved)", and for
    // --dir just ":sector", a message with nothing to offer.
    std::string value;
    if (TakesValue(option)) {
        value = ":" + ZshMessage(Lower(option.ValueName));
        if (!option.Choices.empty()) {
            value += ":(" + Joined(option.Choices, " ") + ")";
        } else if (option.Completion != Completes::Nothing) {
            value += ":" + FilesFor(option.Completion).Zsh;
        }
    }
    const std::string description = "[" + ZshDescription(option.Help) + "]" + value;
    std::vector<std::string> names = NamesOf(option);
    for (std::string& name : names) {
        if (TakesValue(option)) name += name.starts_with("--") ? "=" : "+";  // the value after = or in the next word
    }
    if (names.size() == 1) return ZshWord(names.front() + description);
    // The braces must stay outside the quotes for zsh to expand them into one spec per name: '(-o
    // --output)'{-o+,--output=} and then the description. The list in parentheses stops one name
    // being offered after the other, and takes the names anew because those in the vector now end
    // in + or =.
    return "'(" + Joined(NamesOf(option), " ") + ")'{" + Joined(names, ",") + "}" + ZshWord(description);
}

Marks ZshMarks() {
    std::vector<std::string> commands;
    std::vector<std::string> arms;
    for (const Command& command : Commands()) {
        commands.push_back("      " + ZshWord(command.Name + ":" + command.Summary));
        // Goes in as a variable, unquoted, for the script itself to expand; the template has to
        // set it.
        std::vector<std::string> specs{"$common"};
        for (const Option& option : command.Options) {
            if (option.Value != Takes::Argument) specs.push_back(ZshOptionSpec(option));
        }
        ForEachArgument(command, [&](int position, const Option& argument) {
            // _arguments counts from 1 and ForEachArgument from 0, so IMAGE becomes "1:Disk image
            // file" followed by its file pattern.
            std::string spec = std::to_string(position + 1) + ":" + ZshMessage(argument.Help);
            if (argument.Completion != Completes::Nothing) spec += ":" + FilesFor(argument.Completion).Zsh;
            specs.push_back(ZshWord(spec));
        });
        // A backslash ends each line but the last, so the specs remain one call. ret becomes 0
        // only if _arguments succeeds.
        arms.push_back("      " + command.Name + ")\n        _arguments " + Joined(specs, " \\\n          ") +
                       " && ret=0 ;;");
    }
    return {{"COMMANDS", Joined(commands, "\n")}, {"ARGUMENTS", Joined(arms, "\n")}};
}

// ---- fish

Marks FishMarks() {
    const std::string complete = "complete -c nelkor-disk ";
    std::vector<std::string> lines;
    for (const Command& command : Commands()) {
        // Offers the command names only until one of them has been typed.
        lines.push_back(complete + "-n \"not __fish_seen_subcommand_from $commands\" -a " + command.Name + " -d " +
                        FishWord(command.Summary));
    }
    lines.emplace_back();
    // Commands that take the same files in the same place share one line: position 0 with image
    // files gathers the six commands that read an image. The map also sorts the lines by position.
    std::map<std::pair<int, std::string>, std::vector<std::string>> arguments;  // (position, files): commands
    for (const Command& command : Commands()) {
        for (const Option& option : command.Options) {
            if (option.Value == Takes::Argument) continue;
            std::string line = complete + "-n '__fish_seen_subcommand_from " + command.Name + "'";
            for (const std::string& name : NamesOf(option)) {
                // "-o,--output" becomes " -s o -l output". fish takes one character after -s, so a
                // name with a single dash must be one letter long.
                line += name.starts_with("--") ? " -l " + name.substr(2) : " -s " + name.substr(1);
            }
            if (TakesValue(option)) {
                if (!option.Choices.empty()) {
                    line += " -x -a " + FishWord(Joined(option.Choices, " "));
                } else if (option.Completion == Completes::File) {
                    line += " -r -F";
                } else if (option.Completion != Completes::Nothing) {
                    line += " -x " + FilesFor(option.Completion).Fish;
                } else {
                    // Even with nothing to offer, -x tells fish that a value follows and keeps it
                    // from suggesting file names.
                    line += " -x";
                }
            }
            lines.push_back(line + " -d " + FishWord(option.Help));
        }
        ForEachArgument(command, [&](int position, const Option& argument) {
            if (argument.Completion != Completes::Nothing) {
                arguments[{position, FilesFor(argument.Completion).Fish}].push_back(command.Name);
            }
        });
    }
    lines.emplace_back();
    for (const auto& [place, commands] : arguments) {
        lines.push_back(complete + "-n '__nelkor_disk_argument_is " + std::to_string(place.first) + " " +
                        Joined(commands, " ") + "' " + place.second);
    }
    return {
        {"COMMANDS", Joined(CommandNames(), " ")},
        {"VALUE_OPTIONS", Joined(ValueOptionNames(), " ")},
        {"COMPLETIONS", Joined(lines, "\n")},
    };
}

}  // namespace

std::string CompletionScript(Shell shell, std::string_view scriptTemplate) {
    ValueOptionNames();  // refuses a name that means two things, for every shell
    const Marks marks = shell == Shell::Bash ? BashMarks() : shell == Shell::Zsh ? ZshMarks() : FishMarks();
    std::string script;
    // The header has no step: each pass either leaves the loop or moves past at least one
    // character of the template.
    for (std::size_t at = 0; at < scriptTemplate.size();) {
        const std::size_t open = scriptTemplate.find('@', at);
        // The test keeps npos out of the second search, since npos + 1 is 0 and would start again
        // at the beginning.
        const std::size_t close = open == std::string_view::npos ? open : scriptTemplate.find('@', open + 1);
        // With no pair of @ left, the rest is copied as it stands, a lone @ included.
        if (close == std::string_view::npos) {
            script += scriptTemplate.substr(at);
            break;
        }
        const std::string_view mark = scriptTemplate.substr(open + 1, close - open - 1);
        const bool isMark = !mark.empty() && std::all_of(mark.begin(), mark.end(), [](char ch) {
            return (ch >= 'A' && ch <= 'Z') || ch == '_';
        });
        if (!isMark) {
            script += scriptTemplate.substr(at, close - at);
            // The second @ may open a real mark, so it is looked at again. In "$@" @OPTIONS@ the
            // first pair encloses a quote and a space; the text before the second @ is copied, and
            // the next pass finds OPTIONS.
            at = close;
            continue;
        }
        const auto filled = marks.find(mark);
        if (filled == marks.end()) throw std::runtime_error("no text for @" + std::string(mark) + "@");
        script += scriptTemplate.substr(at, open - at);
        // The filled text is not searched for marks, so an @ within a help text reaches the script
        // unchanged.
        script += filled->second;
        at = close + 1;
    }
    return script;
}

}  // namespace nelkor::cli
