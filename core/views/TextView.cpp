#include "views/TextView.h"

#include <algorithm>

#include "views/VisibleBytes.h"

namespace nelkor {
namespace {

constexpr std::uint8_t CarriageReturn = 0x0D;
constexpr std::uint8_t LineFeed = 0x0A;
constexpr std::uint8_t Tab = 0x09;

}  // namespace

std::string ShowAsText(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t byte = bytes[i];
        if (byte == CarriageReturn || byte == LineFeed) {
            text += '\n';
            if (byte == CarriageReturn && i + 1 < bytes.size() && bytes[i + 1] == LineFeed) ++i;
        } else {
            AppendVisible(text, byte);
        }
    }
    if (!text.empty() && text.back() != '\n') text += '\n';
    return text;
}

bool MostlyPrintable(std::span<const std::uint8_t> bytes) {
    const auto readable = std::count_if(bytes.begin(), bytes.end(), [](std::uint8_t byte) {
        return IsPrintable(byte) || byte == CarriageReturn || byte == LineFeed || byte == Tab;
    });
    return static_cast<std::size_t>(readable) * 10 >= bytes.size() * 9;
}

}  // namespace nelkor
