#include "ProgressLine.h"

#include <cstdio>

namespace nelkor::cli {
namespace {

constexpr std::chrono::milliseconds ShowEvery{200};

}  // namespace

ProgressLine::ProgressLine() : shown_(IsTerminal(StandardStream::Error)) {}

ProgressLine::~ProgressLine() { Clear(); }

void ProgressLine::Clear() {
    if (shown_ && width_ > 0) Write(std::string());
}

void ProgressLine::Show(const std::string& text) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    if (width_ > 0 && now - last_ < ShowEvery) return;
    last_ = now;
    Write(text);
}

// The line is the program's own words and digits; it goes past the filter
// of standard error (TerminalFilter.h), since its carriage return is what
// puts it back at the start of the line. The C stream and std::cerr share
// one buffer-less stream, so the order of what both write holds.
void ProgressLine::Write(const std::string& text) {
    std::string line = "\r" + text;
    if (text.size() < width_) line.append(width_ - text.size(), ' ');
    if (text.empty()) line += "\r";
    width_ = text.size();
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace nelkor::cli
