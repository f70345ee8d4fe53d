// The lines of a stored BASIC program, read one at a time. Two line formats:
//   the 6502 BASICs (and BASIC V):  0x0D, number high, number low, length,
//       text; ended by 0x0D 0xFF. The length counts the four header bytes.
//   Z80/x86 BASIC:  length, number low, number high, text, 0x0D; ended by a
//       length of 0 (0x00 0xFF 0xFF). The length counts the whole line.
// Nothing is read outside the reader's bytes, whatever they hold.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "views/BasicTokens.h"
#include "views/ByteReader.h"

namespace nelkor {

enum class LineFormat { Basic6502, Z80 };

constexpr LineFormat LineFormatOf(BasicDialect dialect) {
    return dialect == BasicDialect::Z80 ? LineFormat::Z80 : LineFormat::Basic6502;
}

struct ProgramStep {
    enum class Kind { Line, End, Fault };
    Kind What = Kind::End;
    std::uint64_t Offset = 0;  // of the line, the end marker, or the fault
    std::uint64_t TextOffset = 0;  // Line: of its text
    unsigned Number = 0;       // Line: its number
    std::array<std::uint8_t, 256> TextBytes{};
    std::size_t TextSize = 0;  // Line: its text, without header or line end
    std::uint64_t After = 0;   // End: the bytes that follow the end marker
    std::string Why;           // Fault: what is wrong there

    std::span<const std::uint8_t> Text() const { return {TextBytes.data(), TextSize}; }
};

class ProgramLines {
public:
    // Reads source from offset 0; no bytes at all are an empty program.
    ProgramLines(const ByteSource& source, LineFormat format) : reader_(source), format_(format) {}

    // The next line, or the end, or the fault that stops the program; after
    // an end or a fault, the same again.
    ProgramStep Next();
    std::uint64_t Position() const { return reader_.Position(); }

private:
    ProgramStep Next6502();
    ProgramStep NextZ80();
    // The line at the reader's position: its header, its text and the bytes
    // that end it, which the reader then moves past.
    ProgramStep TakeLine(unsigned number, std::uint64_t header, std::uint64_t textSize, std::uint64_t end);
    ProgramStep Ended(std::uint64_t marker, std::uint64_t markerSize);
    ProgramStep Failed(std::uint64_t offset, std::string why);

    ByteReader reader_;
    LineFormat format_;
    bool stopped_ = false;
    ProgramStep last_;
};

// "&1A": an offset or a byte as the machine writes hexadecimal.
std::string HexNumber(std::uint64_t value);

}  // namespace nelkor
