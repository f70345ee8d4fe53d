#include "views/TextView.h"

#include <algorithm>
#include <array>

#include "views/VisibleBytes.h"

namespace nelkor {
namespace {

constexpr std::uint8_t CarriageReturn = 0x0D;
constexpr std::uint8_t LineFeed = 0x0A;
constexpr std::uint8_t Tab = 0x09;
// A longer line comes in pieces of this many bytes.
constexpr std::size_t PieceBytes = 4096;

}  // namespace

bool TextLines::Next(std::string& out) {
    if (reader_.AtEnd()) return false;
    for (std::size_t taken = 0; taken < PieceBytes && !reader_.AtEnd(); ++taken) {
        const std::uint8_t byte = reader_.Take();
        if (byte == CarriageReturn || byte == LineFeed) {
            if (byte == CarriageReturn && !reader_.AtEnd() && reader_.Peek() == LineFeed) reader_.Skip(1);
            out += '\n';
            row_.Reset();
            return true;
        }
        if (charset_ == Charset::Mode7 && !IsControlByte(byte)) {
            row_.Append(out, byte);
        } else if (byte == '|') {
            out += "||";
        } else if (IsPrintable(byte)) {
            AppendCharacter(out, byte, charset_);
        } else {
            AppendVisible(out, byte);
        }
    }
    if (reader_.AtEnd()) out += '\n';
    return true;
}

// Stops as soon as more than one byte in ten cannot be read, which for
// machine code or a screen is within the first few pieces.
bool MostlyPrintable(const ByteSource& source) {
    ByteReader reader(source);
    const std::uint64_t judged = std::min(source.Size(), PrintableSample);
    std::array<std::uint8_t, 16 * 1024> chunk;
    std::uint64_t unreadable = 0;
    while (reader.Position() < judged) {
        const std::size_t count = reader.Take(std::span(chunk).first(
            static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), judged - reader.Position()))));
        unreadable += static_cast<std::uint64_t>(std::count_if(
            chunk.begin(), chunk.begin() + count,
            [](std::uint8_t byte) { return !(IsPrintable(byte) || byte == CarriageReturn || byte == LineFeed || byte == Tab); }));
        if (unreadable * 10 > judged) return false;
    }
    return true;
}

}  // namespace nelkor
