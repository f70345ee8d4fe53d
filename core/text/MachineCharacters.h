// The machine's characters in UTF-8. Outside MODE 7 its font is ASCII but
// for 0x60, which is the pound sign (U+00A3). MODE 7 is a teletext page:
// the OS stores '#', '_' and '£' as 0x5F, 0x60 and 0x23, the teletext set
// shows 0x5B to 0x5E and 0x7B to 0x7F as arrows, fractions and signs, the
// codes 0x80 to 0x9F are colour and graphics controls shown as spaces, and
// after a graphics control the codes 0x20 to 0x3F and 0x60 to 0x7F are 2 x 3
// mosaics (U+1FB00 to U+1FB3B, with U+258C, U+2590 and U+2588 for the left
// half, right half and whole).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nelkor {

// How the bytes of names and texts are shown:
//   Machine: the machine's own characters, 0x60 as '£';
//   Mode7:   as a MODE 7 page shows text printed to it (texts only; names
//            as Machine);
//   Ascii:   plain ASCII, 0x60 as '`'.
enum class Charset { Machine, Mode7, Ascii };

// Appends the character that byte (0x20 to 0x7E) shows as in charset's text
// outside MODE 7: '£' for 0x60 unless Ascii.
void AppendCharacter(std::string& out, std::uint8_t byte, Charset charset);

// The teletext character that a screen byte shows in alphanumerics:
// U+00A3 for 0x23, U+2190 for 0x5B, ... U+25A0 for 0x7F; bit 7 is ignored.
// Control codes (0x00 to 0x1F after bit 7 is cleared) show as a space.
std::string_view TeletextCharacter(std::uint8_t screenByte);
// The mosaic that a screen byte with bit 5 set shows in graphics mode.
std::string_view TeletextMosaic(std::uint8_t screenByte);

// One row of a MODE 7 page, drawn cell by cell as UTF-8 as text printed
// through the OS reaches it (0x23, 0x5F and 0x60 swapped as the OS swaps
// them; bytes 0x80 to 0xFF put on the screen as they are). Colours, height,
// flash and conceal are not drawn; graphics, hold and release are. The
// state starts as at the start of every row, and again every 40 cells.
class TeletextRow {
public:
    // Appends what the cell of printed byte (0x20 to 0xFF, not 0x7F)
    // shows.
    void Append(std::string& out, std::uint8_t printed);
    // Starts a new row.
    void Reset() { *this = TeletextRow(); }

private:
    void AppendScreenByte(std::string& out, std::uint8_t screenByte);

    int cells_ = 0;
    bool graphics_ = false;
    bool hold_ = false;
    std::uint8_t held_ = 0x20;
};

// A text made safe to write to a terminal: each control character
// (0x00 to 0x1F, 0x7F, and U+0080 to U+009F) and each byte that is not part
// of a well-formed UTF-8 character as '?'; everything else as it stands.
std::string TerminalSafe(std::string_view text);

// Bytes 0x00 to 0x1F and 0x7F.
constexpr bool IsControlByte(std::uint8_t byte) { return byte < 0x20 || byte == 0x7F; }

// A typed path's pound signs (UTF-8 U+00A3) as the byte 0x60 that the disk
// stores for them, so that a name shown in the machine's characters is
// typed back exactly; every other byte as typed.
std::string WithMachinePounds(std::string_view typed);

}  // namespace nelkor
