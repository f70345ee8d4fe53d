// Raw deflate data, as gzip members and zip members keep it, inflated in
// memory through zlib from a run of a source, never past a bound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "containers/ByteSource.h"

namespace nelkor {

enum class InflateEnd {
    Finished,    // the stream's last block ended
    InputEnded,  // the run ended before the stream did
    Damaged,     // zlib found the data invalid (Detail says how)
    PastLimit,   // the output would grow past the limit: inflating stopped there
    Unreadable,  // the source could not give the run's bytes (at UnreadAt)
};

struct InflateOutcome {
    InflateEnd End = InflateEnd::Finished;
    // Compressed bytes the stream used, up to the end of its last block.
    std::uint64_t Consumed = 0;
    std::string Detail;
    std::uint64_t UnreadAt = 0;
};

// Inflates the deflate stream that begins at offset and may take up to
// available bytes, appending its output to out. Stops as soon as out would
// hold more than limit bytes, reading no further input; then out holds
// limit + 1 bytes.
InflateOutcome InflateRaw(const ByteSource& source, std::uint64_t offset, std::uint64_t available,
                          std::uint64_t limit, std::vector<std::uint8_t>& out);

// The most that compressed bytes of deflate data can inflate to (a match
// of 258 bytes in two bits gives 1,032 to 1), for reserving memory ahead
// of a size that the data merely claims.
std::uint64_t MostInflatedFrom(std::uint64_t compressed);

}  // namespace nelkor
