// The one line of a long run's progress, rewritten in place on a terminal
// and never written elsewhere.
#pragma once

#include <chrono>
#include <string>

#include "host/StandardStreams.h"

namespace nelkor::cli {

class ProgressLine {
public:
    // Shows on standard error, when that is a terminal.
    ProgressLine();
    ~ProgressLine();  // clears the line
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Shows text in place of the line before, a few times a second at most.
    void Show(const std::string& text);
    // Takes the line away, so that a message can stand where it was.
    void Clear();

private:
    void Write(const std::string& text);

    bool shown_;
    std::size_t width_ = 0;
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace nelkor::cli
