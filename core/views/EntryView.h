// An entry's bytes shown as a BASIC listing, text, hexadecimal or a picture
// of the screen they were saved from, or in the kind that suits them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace nelkor {

enum class ViewKind { Basic, Text, Hex, Picture };

struct EntryView {
    ViewKind Kind;
    std::string Text;  // none for a picture, which is drawn (ScreenPicture.h)
};

// The bytes in the kind asked for; the load address numbers the hex lines.
EntryView ViewAs(ViewKind kind, std::span<const std::uint8_t> bytes, std::uint32_t loadAddress);

// A picture when the entry's load address and length (which the bytes fall
// short of when the image ends first) say screen memory (ScreenModeOf): no
// program or text loads there. Else the view in words.
EntryView AutoView(std::span<const std::uint8_t> bytes, std::uint32_t loadAddress, std::uint64_t length);

// BASIC when the bytes parse as a whole BASIC program, else text when they
// are mostly printable, else hex.
EntryView AutoViewInWords(std::span<const std::uint8_t> bytes, std::uint32_t loadAddress);

}  // namespace nelkor
