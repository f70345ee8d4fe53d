// A view of an entry's bytes made a piece at a time, so that showing an
// entry of any size takes a small, fixed amount of memory and its first
// line comes at once. Each kind of view is one of these.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace nelkor {

class ViewLines {
public:
    virtual ~ViewLines() = default;

    // Appends the next piece of the view to out: a line with its line end,
    // or part of a line too long for one piece (the rest follows). False,
    // with nothing appended, once the view is complete.
    virtual bool Next(std::string& out) = 0;
    // How far into the entry's bytes the view has read.
    virtual std::uint64_t Position() const = 0;
    // A view that goes on from here, alike and apart from this one.
    virtual std::unique_ptr<ViewLines> Clone() const = 0;
};

}  // namespace nelkor
