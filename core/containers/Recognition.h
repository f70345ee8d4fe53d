// What a container's recognition makes of a file's bytes: a score from its
// checks and a clause the caller can print.
#pragma once

#include <string>

namespace nelkor {

struct Recognition {
    // Checks passed, of OutOf. A container with a magic number has one
    // check; one without (MMB) scores each of its own.
    unsigned Score = 0;
    unsigned OutOf = 1;
    // Recognised: what the bytes hold ("gzip data holding 204,800 bytes"),
    // with any damage; else why they are not this container.
    std::string Reason;

    bool Recognised() const { return Score == OutOf; }
};

}  // namespace nelkor
