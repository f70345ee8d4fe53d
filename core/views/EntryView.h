// An entry's bytes shown as a BASIC listing, text or hexadecimal, or in the
// kind that suits them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace nelkor {

enum class ViewKind { Basic, Text, Hex };

struct EntryView {
    ViewKind Kind;
    std::string Text;
};

// The bytes in the kind asked for; the load address numbers the hex lines.
EntryView ViewAs(ViewKind kind, std::span<const std::uint8_t> bytes, std::uint32_t loadAddress);

// BASIC when the bytes parse as a whole BASIC program, else text when they
// are mostly printable, else hex.
EntryView AutoView(std::span<const std::uint8_t> bytes, std::uint32_t loadAddress);

}  // namespace nelkor
