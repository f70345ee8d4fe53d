/*
 * Makes one pass over a stored program and fills two maps, line number to references and name to
 * lines, which become text at the end. CrossReference takes each line from ProgramLines and has
 * DecodeLine split it; the callback notes line numbers itself and hands every item to a
 * NameReader. A reader lives for one line and puts its finds in the shared name map. A fault ends
 * the pass, but the tables are still built from what was read.
 */
#include "views/BasicCrossReference.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <utility>
#include <set>
#include <vector>

#include "views/BasicLine.h"
#include "views/ProgramLines.h"

namespace nelkor {
namespace {

// Keyword is a view that is read only when the table is made, after the pass, so it must refer to
// text that outlives the decoded line.
struct Reference {
    std::string_view Keyword;
    unsigned From;
};

bool StartsName(std::uint8_t byte) { return std::isalpha(byte) || byte == '_' || byte == '`'; }
bool InName(std::uint8_t byte) { return std::isalnum(byte) || byte == '_' || byte == '`'; }

// Reads the names of one line from its items, outside strings, REM, DATA,
// star commands and assembler text.
class NameReader {
public:
    NameReader(unsigned line, std::map<std::string, std::vector<unsigned>>& names) : line_(line), names_(names) {}

    // A state machine fed one item at a time. The order of the tests matters: star commands and
    // assembler text swallow characters first, then an open name, then an open number, and only
    // what is left can start something new.
    void Take(const LineItem& item) {
        if (item.What != LineItem::Kind::Character || item.Quoted || item.AsTyped) {
            Flush();
            number_ = false;
            afterTo_ = item.What == LineItem::Kind::Keyword && item.Byte == ToToken && item.Second == 0;
            if (item.What == LineItem::Kind::Keyword && (item.Byte == ProcToken || item.Byte == FnToken)) {
                name_ = std::string(item.Word);
                named_ = true;
            }
            statementStart_ = item.What == LineItem::Kind::Keyword && item.Word == "ELSE";
            if (item.What == LineItem::Kind::Keyword && item.Word == "THEN") statementStart_ = true;
            return;
        }
        const std::uint8_t byte = item.Byte;
        // Only the character right after TO counts: in TO P the space clears the mark, so P is
        // read as a variable.
        const bool wasTo = std::exchange(afterTo_, false);
        if (starCommand_) return;
        if (assembler_) {
            if (byte == ']') assembler_ = false;
            return;
        }
        if (named_) {
            if (!suffixed_ && InName(byte)) {
                name_ += static_cast<char>(byte);
                return;
            }
            if (!suffixed_ && (byte == '%' || byte == '$') && !IsRoutine()) {
                name_ += static_cast<char>(byte);
                suffixed_ = true;
                return;
            }
            if (byte == '(') {
                // The bracket is part of an array's name, so a( and a stay separate entries; a
                // routine's bracket only begins its arguments.
                if (!IsRoutine()) name_ += '(';
                Flush();
                return;
            }
            // The byte that ends a name is not used up and goes through the tests below: in A%B it
            // starts the name B.
            Flush();
        }
        if (number_) {
            // E is a hexadecimal digit too, so 1E-5 stays one number: E sets exponent_, which lets
            // the minus through, and the minus clears it.
            if (std::isxdigit(byte) || byte == '.' || ((byte == '+' || byte == '-') && exponent_)) {
                exponent_ = byte == 'E';
                return;
            }
            number_ = false;
        }
        // statementStart_ is left alone, so a star after leading spaces still opens a star
        // command.
        if (byte == ' ') return;
        if (statementStart_ && byte == '*') {
            starCommand_ = true;
            return;
        }
        statementStart_ = byte == ':';
        if (byte == '[') {
            assembler_ = true;
            return;
        }
        if (std::isdigit(byte) || byte == '.' || byte == '&') {
            number_ = true;
            exponent_ = false;
            return;
        }
        if (byte == 'P' && wasTo) return;  // TOP is TO and P
        if (StartsName(byte) || byte == '@') {
            name_ = std::string(1, static_cast<char>(byte));
            named_ = true;
        }
    }

    void Flush() {
        if (named_ && !name_.empty() && name_ != "@" && !IsRoutineWithoutName()) {
            // The names of one line are flushed together, so comparing with the last entry is
            // enough to list a line once per name.
            std::vector<unsigned>& lines = names_[name_];
            if (lines.empty() || lines.back() != line_) lines.push_back(line_);
        }
        named_ = false;
        suffixed_ = false;
        name_.clear();
    }

private:
    bool IsRoutine() const { return name_.starts_with("PROC") || name_.starts_with("FN"); }
    bool IsRoutineWithoutName() const { return name_ == "PROC" || name_ == "FN"; }

    unsigned line_;
    std::map<std::string, std::vector<unsigned>>& names_;
    std::string name_;
    bool named_ = false;
    bool suffixed_ = false;
    bool number_ = false;
    bool exponent_ = false;
    bool afterTo_ = false;
    bool statementStart_ = true;
    bool starCommand_ = false;
    bool assembler_ = false;
};

// References stand in the order they were met and share a group only while the keyword stays the
// same: GOTO in 10, GOSUB in 30 and GOTO in 40 give three groups.
std::string LineReferenceTable(const std::map<unsigned, std::vector<Reference>>& references,
                               const std::set<unsigned>& lines) {
    std::string table;
    for (const auto& [target, from] : references) {
        char number[8];
        std::snprintf(number, sizeof number, "%5u", target);
        table += number;
        table += "  ";
        std::string_view keyword;
        for (std::size_t i = 0; i < from.size(); ++i) {
            if (i == 0 || from[i].Keyword != keyword) {
                if (i > 0) table += "; ";
                keyword = from[i].Keyword;
                table += std::string(keyword.empty() ? "named" : keyword) + " in ";
            } else {
                table += ", ";
            }
            table += std::to_string(from[i].From);
        }
        if (!lines.contains(target)) table += " (no such line)";
        table += '\n';
    }
    return table;
}

std::string VariableTable(const std::map<std::string, std::vector<unsigned>>& names, Charset charset) {
    std::size_t width = 0;
    for (const auto& entry : names) width = std::max(width, entry.first.size());
    std::string table;
    for (const auto& [name, lines] : names) {
        for (const char ch : name) AppendCharacter(table, static_cast<std::uint8_t>(ch), charset);
        // Padding counts the name's stored bytes, one per column, since a pound sign is one byte
        // here but two in the UTF-8 output.
        table += std::string(width - name.size() + 2, ' ');
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) table += ", ";
            table += std::to_string(lines[i]);
        }
        table += '\n';
    }
    return table;
}

}  // namespace

CrossReferences CrossReference(const ByteSource& source, BasicDialect dialect, Charset charset) {
    std::map<unsigned, std::vector<Reference>> references;
    std::map<std::string, std::vector<unsigned>> names;
    std::set<unsigned> lines;
    CrossReferences result;
    ProgramLines program(source, LineFormatOf(dialect));
    for (ProgramStep step = program.Next();; step = program.Next()) {
        if (step.What == ProgramStep::Kind::End) break;
        if (step.What == ProgramStep::Kind::Fault) {
            result.Fault = ProgramFault{step.Offset, step.Why};
            break;
        }
        lines.insert(step.Number);
        std::string_view keyword;
        NameReader reader(step.Number, names);
        const std::optional<LineFault> fault =
            DecodeLine(step.Text(), step.Number, dialect, TokensAfterRem::AsTyped, [&](const LineItem& item) {
                // The latest keyword of the line goes with each number after it, so ON X GOTO
                // 10,20 records GOTO for both.
                if (item.What == LineItem::Kind::Keyword) keyword = item.Word;
                if (item.What == LineItem::Kind::LineNumber) references[item.Number].push_back({keyword, step.Number});
                reader.Take(item);
            });
        // A name that runs to the end of the line, or up to a fault, is still open here.
        reader.Flush();
        if (fault) {
            result.Fault = ProgramFault{step.TextOffset + fault->Offset, fault->Why};
            break;
        }
    }
    result.LineReferences = LineReferenceTable(references, lines);
    result.Variables = VariableTable(names, charset);
    return result;
}

}  // namespace nelkor
