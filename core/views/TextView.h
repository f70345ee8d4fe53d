// A file's bytes as lines of text. A carriage return, a line feed, or a
// carriage return followed by a line feed ends a line; every other byte
// outside 0x20 to 0x7E, and '|', is shown in its `|` form (VisibleBytes.h):
// a tab as |I, 0x7F as |?, 0x8D as |!|M.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace nelkor {

// Each line ended by '\n'; a last line without a line end gets one too.
std::string ShowAsText(std::span<const std::uint8_t> bytes);

// Whether the bytes read as text: at least nine in ten of them are 0x20 to
// 0x7E, carriage returns, line feeds or tabs. Holds for no bytes at all.
bool MostlyPrintable(std::span<const std::uint8_t> bytes);

}  // namespace nelkor
