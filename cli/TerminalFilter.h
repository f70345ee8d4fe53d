// Disk names may hold any character from 0x01 to 0x7F, escape sequences
// included. Written to a terminal as they stand, such a name could move the
// cursor, rewrite the screen or retitle the window, so output that goes to a
// terminal shows every control character but the line end as '?'. Output to
// a pipe or a file stays byte for byte as read.
#pragma once

#include <ostream>
#include <streambuf>

#include "host/StandardStreams.h"

namespace nelkor::cli {

class TerminalFilter final : public std::streambuf {
public:
    // Filters stream while this object lives, if the standard stream that
    // it writes to is a terminal.
    TerminalFilter(std::ostream& stream, StandardStream writesTo);
    ~TerminalFilter() override;
    TerminalFilter(const TerminalFilter&) = delete;
    TerminalFilter& operator=(const TerminalFilter&) = delete;

private:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

    std::ostream& stream_;
    std::streambuf* target_ = nullptr;  // the stream's own buffer while filtered
};

}  // namespace nelkor::cli
