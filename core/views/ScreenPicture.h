// An entry's bytes as a picture of the screen memory they were saved from,
// and the mode they were saved in, told by where they load and how long
// they are.
//
// Every screen runs from its mode's start address up to &8000, the end of
// screen memory: MODEs 0 to 2 from &3000 (20 KiB), 3 from &4000 (16 KiB, of
// which 16,000 bytes are shown), 4 and 5 from &5800 (10 KiB), 6 from &6000
// (8 KiB, 8,000 shown), 7 from &7C00 (1 KiB, 1,000 shown). No BASIC program
// can lie there, since BASIC's memory ends below the screen.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "containers/ByteSource.h"
#include "views/Picture.h"

namespace nelkor {

constexpr int HighestMode = 7;

struct ScreenMode {
    int Mode = 7;
    std::string Reason;  // why, for a person: "loads at &7C00, 1,000 bytes"
};

// The mode that an entry loading at loadAddress with length bytes was saved
// from: its load address is a mode's start address (in the I/O processor's
// memory or the second processor's, the top 16 bits 0, &FF or &FFFF) and its
// length is the screen's shown bytes or the whole of its memory. MODE 1 and
// MODE 5 stand for the families 0 to 2 and 4 to 5, which the bytes cannot
// tell apart. None when the two say no screen.
std::optional<ScreenMode> ScreenModeOf(std::uint32_t loadAddress, std::uint64_t length);

// The mode for bytes that say no screen by their place: the smallest
// screen that holds them all (7, 6, 5, 3, else 1).
ScreenMode ScreenModeBySize(std::uint64_t length);

// The screen of mode (0 to 7) drawn from bytes.
Picture RenderScreen(std::span<const std::uint8_t> bytes, int mode);

struct ScreenPicture {
    ScreenMode Mode;
    Picture Drawn;
};

// The bytes of a screen's memory that it shows, at most: MODE 0 to 2's.
constexpr std::size_t LargestScreen = 0x5000;

// An entry's bytes drawn in mode when one is given (0 to 7), else in the
// mode its load address and length say, else in the mode its length says.
// The bytes may fall short of the length where the image ends first; no
// more of them than LargestScreen are read.
ScreenPicture PictureOfScreen(const ByteSource& source, std::uint32_t loadAddress, std::uint64_t length,
                              std::optional<int> mode = std::nullopt);

}  // namespace nelkor
