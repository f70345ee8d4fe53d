// A stored BASIC program listed as the machine's LIST prints it with
// LISTO 0. The stored form is a run of lines
//   0x0D, line number high byte, low byte, length, text...
// where the length counts the line's four header bytes and its text, ended
// by the two bytes 0x0D 0xFF. In the text, bytes 0x80 to 0xFF are keyword
// tokens (BasicTokens.h), except inside double quotes and after REM or DATA,
// where every byte is kept as typed.
//
// Each line is the line number right-aligned in five columns, then the text:
// "   10PRINT \"HELLO\"". Bytes of the text that are not 0x20 to 0x7E are
// shown in their `|` forms (VisibleBytes.h); a '|' of the text stays '|'.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace nelkor {

struct BasicListing {
    // One line per program line, each ended by '\n'. A fault ends the
    // listing with a line "Bad program at offset &1A: why", the offset of
    // the line at fault (or of the faulty byte inside a line, whose text is
    // listed up to it), after the lines before it. Bytes after the end
    // marker are counted on a last line.
    std::string Text;
    // The bytes parse as a whole program: every line sound, up to the end
    // marker.
    bool Whole = false;
};

// Reads no byte outside program.
BasicListing ListBasic(std::span<const std::uint8_t> program);

}  // namespace nelkor
