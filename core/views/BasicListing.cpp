#include "views/BasicListing.h"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "views/BasicTokens.h"
#include "views/VisibleBytes.h"

namespace nelkor {
namespace {

constexpr std::uint8_t CarriageReturn = 0x0D;
constexpr std::uint8_t EndMarker = 0xFF;  // in place of a line number's high byte
constexpr std::size_t LineHeaderSize = 4;

std::string Hex(std::size_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "&%zX", value);
    return text;
}

// Where a program first goes wrong, as an offset into it.
struct Fault {
    std::size_t Offset;
    std::string Why;
};

void AppendTextByte(std::string& out, std::uint8_t byte) {
    if (byte == '|') {
        out += '|';
    } else {
        AppendVisible(out, byte);
    }
}

// Appends the listed form of one line's text, which begins at offset start
// of the program; the fault that stops it, if any.
std::optional<Fault> AppendLineText(std::string& out, std::span<const std::uint8_t> text, std::size_t start,
                                    unsigned lineNumber) {
    bool quoted = false;
    bool asTyped = false;  // after REM or DATA
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t byte = text[i];
        if (byte == CarriageReturn) {
            return Fault{start + i, "a carriage return inside line " + std::to_string(lineNumber)};
        }
        if (asTyped || quoted || byte < 0x80) {
            if (byte == '"' && !asTyped) quoted = !quoted;
            AppendTextByte(out, byte);
        } else if (byte == LineNumberToken) {
            if (text.size() - i <= 3) {
                return Fault{start + i, "a line-number token cut short in line " + std::to_string(lineNumber)};
            }
            out += std::to_string(DecodeLineNumber(text[i + 1], text[i + 2], text[i + 3]));
            i += 3;
        } else {
            out += BasicKeyword(byte);
            asTyped = byte == RemToken || byte == DataToken;
        }
    }
    return std::nullopt;
}

class Lister {
public:
    explicit Lister(std::span<const std::uint8_t> program) : program_(program) {}

    BasicListing List() {
        std::size_t pos = 0;
        while (true) {
            if (pos >= program_.size()) return Failed({pos, "the file ends before the program's end marker"});
            if (program_[pos] != CarriageReturn) {
                return Failed({pos, "a line should begin with a carriage return (&0D), not " + Hex(program_[pos])});
            }
            if (pos + 1 >= program_.size()) return Failed({pos, "the file ends before the program's end marker"});
            const std::uint8_t high = program_[pos + 1];
            if (high == EndMarker) return Ended(pos + 2);
            if (high >= 0x80) return Failed({pos, "a line number's high byte " + Hex(high) + " is above &7F"});
            if (pos + LineHeaderSize > program_.size()) return Failed({pos, "the file ends inside a line's header"});

            const unsigned lineNumber = high * 256u + program_[pos + 2];
            const std::size_t length = program_[pos + 3];
            if (length < LineHeaderSize) {
                return Failed({pos, "line " + std::to_string(lineNumber) + " has length " + std::to_string(length) +
                                        ", less than its own four header bytes"});
            }
            if (length > program_.size() - pos) {
                return Failed({pos, "line " + std::to_string(lineNumber) + " runs past the end of the file"});
            }
            char number[8];
            std::snprintf(number, sizeof number, "%5u", lineNumber);
            listing_.Text += number;
            const std::optional<Fault> fault = AppendLineText(
                listing_.Text, program_.subspan(pos + LineHeaderSize, length - LineHeaderSize), pos + LineHeaderSize,
                lineNumber);
            listing_.Text += '\n';
            if (fault) return Failed(*fault);
            pos += length;
        }
    }

private:
    BasicListing Failed(const Fault& fault) {
        listing_.Text += "Bad program at offset " + Hex(fault.Offset) + ": " + fault.Why + "\n";
        return std::move(listing_);
    }

    BasicListing Ended(std::size_t end) {
        const std::size_t after = program_.size() - end;
        if (after > 0) {
            listing_.Text += std::to_string(after) + (after == 1 ? " byte follows" : " bytes follow") +
                             " the end of the program\n";
        }
        listing_.Whole = true;
        return std::move(listing_);
    }

    std::span<const std::uint8_t> program_;
    BasicListing listing_;
};

}  // namespace

BasicListing ListBasic(std::span<const std::uint8_t> program) { return Lister(program).List(); }

}  // namespace nelkor
