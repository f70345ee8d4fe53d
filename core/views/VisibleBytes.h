// The machine's own way of writing bytes that cannot be shown as they
// stand (the `|` forms that *KEY and GSTRANS read):
//   0x00            |@
//   0x01 to 0x1A    |A to |Z   (0x0D is |M, 0x09 is |I)
//   0x1B to 0x1F    |[ |\ |] |^ |_
//   0x7F            |?
//   0x80 to 0xFF    |! followed by the form of the byte with bit 7 cleared
//                   (0xC1 is |!A, 0x8D is |!|M, 0xA0 is |! )
//   '|' itself      ||
// Every other byte, 0x20 to 0x7E, is its own character.
#pragma once

#include <cstdint>
#include <string>

namespace nelkor {

// Whether byte is 0x20 to 0x7E, a character that shows as it stands.
constexpr bool IsPrintable(std::uint8_t byte) { return byte >= 0x20 && byte < 0x7F; }

// Appends the visible form of byte to out.
void AppendVisible(std::string& out, std::uint8_t byte);

}  // namespace nelkor
