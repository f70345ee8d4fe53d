/*
 * Takes the place of a terminal stream's buffer, replaces control characters one for one and
 * passes the result to the original buffer. When the stream is not a terminal, nothing is
 * installed and target_ stays null.
 */
#include "TerminalFilter.h"

#include <algorithm>
#include <array>

#include "text/ShownText.h"

namespace nelkor::cli {
namespace {

// As ShownText, but the line ends of the output stay.
char Shown(char ch) { return IsControlCharacter(ch) && ch != '\n' ? '?' : ch; }

}  // namespace

TerminalFilter::TerminalFilter(std::ostream& stream, StandardStream writesTo) : stream_(stream) {
    if (IsTerminal(writesTo)) target_ = stream_.rdbuf(this);
}

TerminalFilter::~TerminalFilter() {
    if (target_) {
        target_->pubsync();
        stream_.rdbuf(target_);
    }
}

TerminalFilter::int_type TerminalFilter::overflow(int_type ch) {
    // An end-of-file value carries no character to write, so it is answered with success.
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    return target_->sputc(Shown(traits_type::to_char_type(ch)));
}

// Each character yields exactly one, so the count target_ accepts is also the count of text
// consumed. 1000 characters go as 512 and 488; a short write ends the loop.
std::streamsize TerminalFilter::xsputn(const char* text, std::streamsize count) {
    std::array<char, 512> chunk;
    std::streamsize done = 0;
    while (done < count) {
        const auto size = static_cast<std::ptrdiff_t>(std::min<std::streamsize>(count - done, chunk.size()));
        std::transform(text + done, text + done + size, chunk.begin(), Shown);
        const std::streamsize put = target_->sputn(chunk.data(), size);
        done += put;
        if (put < size) break;
    }
    return done;
}

int TerminalFilter::sync() { return target_->pubsync(); }

}  // namespace nelkor::cli
