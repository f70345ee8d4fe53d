/*
 * Chooses a screen mode for a block of bytes and draws it. PictureOfScreen takes the caller's mode
 * if there is one, else asks ScreenModeOf to match address and length against Places, and falls
 * back on ScreenModeBySize, which gives a mode for any length. RenderScreen then sends mode 7 to
 * the teletext drawing and other modes to the bitmap one.
 */
#include "views/ScreenPicture.h"

#include <algorithm>
#include <vector>

#include "views/BitmapScreen.h"
#include "views/TeletextPage.h"

namespace nelkor {
namespace {

constexpr std::uint32_t EndOfScreen = 0x8000;

struct ScreenPlace {
    int Mode;
    std::uint32_t Start;
    std::uint64_t Shown;  // the bytes the screen shows; it has up to &8000
};

// The screens by the size of their memory, smallest first; MODE 1 and
// MODE 5 stand for their families.
constexpr ScreenPlace Places[] = {
    {7, 0x7C00, 1000}, {6, 0x6000, 8000}, {5, 0x5800, 10240}, {3, 0x4000, 16000}, {1, 0x3000, 20480},
};

// "&7C00", "1,000"
std::string Hex(std::uint32_t value) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    for (int shift = 12; shift >= 0; shift -= 4) text += Digits[(value >> shift) & 0xF];
    return "&" + text;
}

std::string Grouped(std::uint64_t value) {
    std::string digits = std::to_string(value);
    // Working from the right keeps earlier positions valid after an insertion: 1234567 gets commas
    // at 4, then 1. The index is signed because it can pass below zero.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return digits;
}

std::string Bytes(std::uint64_t length) { return Grouped(length) + (length == 1 ? " byte" : " bytes"); }

}  // namespace

std::optional<ScreenMode> ScreenModeOf(std::uint32_t loadAddress, std::uint64_t length) {
    const std::uint32_t high = loadAddress >> 16;
    if (high != 0 && high != 0xFF && high != 0xFFFF) return std::nullopt;
    const std::uint32_t start = loadAddress & 0xFFFF;
    for (const ScreenPlace& place : Places) {
        if (start != place.Start) continue;
        // Lengths between the two limits pass too: at &7C00, anything from 1,000 to 1,024 bytes.
        if (length < place.Shown || length > EndOfScreen - place.Start) return std::nullopt;
        return ScreenMode{place.Mode, "loads at " + Hex(start) + ", " + Bytes(length)};
    }
    return std::nullopt;
}

ScreenMode ScreenModeBySize(std::uint64_t length) {
    // Relies on Places being in order of size: 9,000 bytes exceed 1,024 and 8,192, so MODE 5 with
    // 10,240 is taken.
    for (const ScreenPlace& place : Places) {
        if (length <= EndOfScreen - place.Start) return {place.Mode, Bytes(length) + ", no more than its screen holds"};
    }
    return {1, Bytes(length) + ", more than any screen holds"};
}

Picture RenderScreen(std::span<const std::uint8_t> bytes, int mode) {
    if (mode == 7) return RenderTeletext(bytes);
    return RenderBitmapScreen(bytes, mode);
}

ScreenPicture PictureOfScreen(const ByteSource& source, std::uint32_t loadAddress, std::uint64_t length,
                              std::optional<int> mode) {
    ScreenMode chosen{mode.value_or(0), "asked for"};
    if (!mode) chosen = ScreenModeOf(loadAddress, length).value_or(ScreenModeBySize(length));
    // Sized by what the source holds; length serves only to choose the mode.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<std::uint64_t>(source.Size(), LargestScreen)));
    source.Read(0, bytes);
    return {chosen, RenderScreen(bytes, chosen.Mode)};
}

}  // namespace nelkor
