/*
 * Walks a stored program by peeking at the line under the reader and checking it before anything
 * is consumed. The reader moves only in TakeLine, once the line is known to be whole. An end or a
 * fault goes through Ended or Failed, which keep the step in last_ and set stopped_, so later
 * calls repeat it. Each check of the bytes left must stay ahead of the peeks that rely on it.
 */
#include "views/ProgramLines.h"

#include <cstdio>
#include <utility>

namespace nelkor {
namespace {

constexpr std::uint8_t CarriageReturn = 0x0D;
constexpr std::uint8_t EndMarker = 0xFF;  // in place of a line number's high byte
constexpr std::uint64_t HeaderSize = 4;   // 6502: 0x0D, high, low, length
constexpr std::uint64_t Z80HeaderSize = 3;  // length, low, high

std::string LineName(unsigned number) { return "line " + std::to_string(number); }

}  // namespace

std::string HexNumber(std::uint64_t value) {
    // Room for the longest result: the sign, 16 digits and the terminating zero.
    char text[24];
    std::snprintf(text, sizeof text, "&%llX", static_cast<unsigned long long>(value));
    return text;
}

ProgramStep ProgramLines::Ended(std::uint64_t marker, std::uint64_t markerSize) {
    ProgramStep step;
    step.What = ProgramStep::Kind::End;
    step.Offset = marker;
    // Callers have checked that the marker fits, so this cannot wrap: a two-byte marker at offset
    // 20 of 30 bytes leaves 8.
    step.After = reader_.Size() - (marker + markerSize);
    stopped_ = true;
    last_ = step;
    return step;
}

ProgramStep ProgramLines::Failed(std::uint64_t offset, std::string why) {
    ProgramStep step;
    step.What = ProgramStep::Kind::Fault;
    step.Offset = offset;
    step.Why = std::move(why);
    stopped_ = true;
    last_ = step;
    return step;
}

ProgramStep ProgramLines::TakeLine(unsigned number, std::uint64_t header, std::uint64_t textSize, std::uint64_t end) {
    ProgramStep step;
    step.What = ProgramStep::Kind::Line;
    step.Offset = reader_.Position();
    step.Number = number;
    step.TextOffset = step.Offset + header;
    reader_.Skip(header);
    // A line's length is one byte, so in either format the text is at most 255 - 4 = 251 bytes and
    // fits the 256 of TextBytes.
    step.TextSize = reader_.Take(std::span(step.TextBytes).first(static_cast<std::size_t>(textSize)));
    reader_.Skip(end);
    return step;
}

ProgramStep ProgramLines::Next() {
    if (stopped_) return last_;
    // Tested here because both format readers would report a missing end marker for an empty file.
    if (reader_.Size() == 0) return Ended(0, 0);
    return format_ == LineFormat::Z80 ? NextZ80() : Next6502();
}

ProgramStep ProgramLines::Next6502() {
    const std::uint64_t pos = reader_.Position();
    const std::uint64_t left = reader_.Left();
    if (left == 0) return Failed(pos, "the file ends before the program's end marker");
    if (reader_.Peek() != CarriageReturn) {
        return Failed(pos, "a line should begin with a carriage return (&0D), not " + HexNumber(reader_.Peek()));
    }
    if (left < 2) return Failed(pos, "the file ends before the program's end marker");
    const std::uint8_t high = reader_.Peek(1);
    // Comes before the range check, which would reject &FF as a line number, and before the header
    // check, since the marker's two bytes may be the file's last.
    if (high == EndMarker) return Ended(pos, 2);
    if (high >= 0x80) return Failed(pos, "a line number's high byte " + HexNumber(high) + " is above &7F");
    if (left < HeaderSize) return Failed(pos, "the file ends inside a line's header");
    const unsigned number = high * 256u + reader_.Peek(2);
    const std::uint64_t length = reader_.Peek(3);
    // A length of 4 is a line with no text; a smaller one would make the unsigned subtraction in
    // the TakeLine call wrap.
    if (length < HeaderSize) {
        return Failed(pos, LineName(number) + " has length " + std::to_string(length) +
                               ", less than its own four header bytes");
    }
    if (length > left) return Failed(pos, LineName(number) + " runs past the end of the file");
    return TakeLine(number, HeaderSize, length - HeaderSize, 0);
}

ProgramStep ProgramLines::NextZ80() {
    const std::uint64_t pos = reader_.Position();
    const std::uint64_t left = reader_.Left();
    if (left == 0) return Failed(pos, "the file ends before the program's end marker");
    const std::uint64_t length = reader_.Peek();
    if (length == 0) {
        if (left < 3) return Failed(pos, "the file ends inside the program's end marker");
        if (reader_.Peek(1) != EndMarker || reader_.Peek(2) != EndMarker) {
            return Failed(pos, "a line of length 0 should be the end marker &00 &FF &FF");
        }
        return Ended(pos, 3);
    }
    if (left < Z80HeaderSize) return Failed(pos, "the file ends inside a line's header");
    const unsigned number = reader_.Peek(1) + 256u * reader_.Peek(2);
    // The shortest line is 4 bytes, three of header and the carriage return; with less, the text
    // size below would wrap.
    if (length < Z80HeaderSize + 1) {
        return Failed(pos, LineName(number) + " has length " + std::to_string(length) +
                               ", less than its header and line end");
    }
    if (length > left) return Failed(pos, LineName(number) + " runs past the end of the file");
    if (reader_.Peek(length - 1) != CarriageReturn) {
        // The fault is placed at the line's last byte, not its start: a 10-byte line at offset 50
        // reports 59.
        return Failed(pos + length - 1, LineName(number) + " does not end with a carriage return (&0D)");
    }
    return TakeLine(number, Z80HeaderSize, length - Z80HeaderSize - 1, 1);
}

}  // namespace nelkor
