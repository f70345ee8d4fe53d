/*
 * Inflates raw deflate data by passing a source's bytes to zlib in chunks and letting the output
 * vector grow as the data needs it. Each pass of the loop refills the input if it is used up,
 * makes output room if there is none, runs zlib once and then decides whether to stop. The output
 * is trimmed to what was really written on each way out of the loop. MostInflatedFrom stands
 * apart, as arithmetic for callers that reserve memory beforehand.
 */
#include "containers/Inflate.h"

#include <algorithm>
#include <climits>
#include <limits>

#include <zlib.h>

#include "containers/SourceReads.h"

namespace nelkor {
namespace {

constexpr std::size_t InputChunkSize = 64 * 1024;
constexpr std::size_t LeastOutputGrowth = 64 * 1024;
constexpr std::uint64_t DeflateMostRatio = 1032;
constexpr std::uint64_t DeflateOverhead = 1024;

// The zlib stream of one inflation, ended whatever way it leaves.
class RawInflater {
public:
    // Negative window bits tell zlib to expect bare deflate data, with no zlib or gzip header and
    // no checksum at its end.
    RawInflater() { ready_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK; }
    ~RawInflater() {
        if (ready_) inflateEnd(&stream_);
    }
    // A copy would share zlib's internal state, and both destructors would then end it.
    RawInflater(const RawInflater&) = delete;
    RawInflater& operator=(const RawInflater&) = delete;

    bool Ready() const { return ready_; }
    z_stream& Stream() { return stream_; }

private:
    z_stream stream_{};
    bool ready_ = false;
};

}  // namespace

InflateOutcome InflateRaw(const ByteSource& source, std::uint64_t offset, std::uint64_t available,
                          std::uint64_t limit, std::vector<std::uint8_t>& out) {
    InflateOutcome outcome;
    RawInflater inflater;
    if (!inflater.Ready()) {
        outcome.End = InflateEnd::Damaged;
        outcome.Detail = "zlib could not start inflating (out of memory)";
        return outcome;
    }
    z_stream& stream = inflater.Stream();
    // Where real output ends; out.size() may lie beyond it, as room not yet filled. Bytes already
    // in out on entry are kept and count towards the limit.
    std::size_t written = out.size();
    if (written > limit) {
        outcome.End = InflateEnd::PastLimit;
        return outcome;
    }
    std::vector<std::uint8_t> input(static_cast<std::size_t>(std::min<std::uint64_t>(available, InputChunkSize)));
    std::uint64_t fed = 0;
    // out never grows past one byte more than the limit: that byte shows the stream goes on.
    const std::uint64_t ceiling =
        std::min<std::uint64_t>(std::min(limit, std::numeric_limits<std::uint64_t>::max() - 1) + 1,
                                std::numeric_limits<std::size_t>::max());
    // Bytes fed but left unused by zlib are taken off, so Consumed ends where the stream does:
    // 65,536 fed with 8 left gives 65,528. Detail and UnreadAt must be set before this is called,
    // since it returns a copy of outcome.
    const auto finish = [&](InflateEnd end) {
        out.resize(written);
        outcome.End = end;
        outcome.Consumed = fed - stream.avail_in;
        return outcome;
    };
    for (;;) {
        // The buffer is refilled only once zlib has used all of it, since a new read overwrites it
        // from the start.
        if (stream.avail_in == 0 && fed < available) {
            const auto step = static_cast<std::size_t>(std::min<std::uint64_t>(available - fed, input.size()));
            if (!ReadExactly(source, offset + fed, {input.data(), step})) {
                outcome.UnreadAt = offset + fed;
                return finish(InflateEnd::Unreadable);
            }
            stream.next_in = input.data();
            stream.avail_in = static_cast<uInt>(step);
            fed += step;
        }
        if (written == out.size()) {
            // Doubling, but within the room reserved while it lasts: a
            // reserve for a size the data only claims is touched no further
            // than the data really goes.
            std::uint64_t grown = written + std::max<std::uint64_t>(written, LeastOutputGrowth);
            // With 100,000 bytes reserved and out empty, the size goes 65,536, then 100,000, then
            // 200,000 once the reserve is used up.
            if (out.capacity() > written) grown = std::min<std::uint64_t>(grown, out.capacity());
            out.resize(static_cast<std::size_t>(std::min<std::uint64_t>(grown, ceiling)));
        }
        // zlib counts room in a uInt, so a larger space is offered in parts over several passes.
        // The pointer is set anew each time because a resize may have moved the data.
        const auto room = static_cast<uInt>(std::min<std::size_t>(out.size() - written, UINT_MAX));
        stream.next_out = out.data() + written;
        stream.avail_out = room;
        const int status = inflate(&stream, Z_NO_FLUSH);
        written += room - stream.avail_out;
        // Tested before the stream's end: with a limit of 100, a stream that ends at byte 101 is
        // past the limit, while one that ends at 100 is finished.
        if (written > limit) return finish(InflateEnd::PastLimit);
        if (status == Z_STREAM_END) return finish(InflateEnd::Finished);
        if (status == Z_DATA_ERROR || status == Z_NEED_DICT) {
            outcome.Detail = stream.msg != nullptr ? stream.msg : "invalid deflate data";
            return finish(InflateEnd::Damaged);
        }
        // Z_BUF_ERROR only means that zlib could not go on with the input and room it had, so the
        // loop may supply more.
        if (status != Z_OK && status != Z_BUF_ERROR) {
            outcome.Detail = status == Z_MEM_ERROR ? "zlib ran out of memory" : "zlib could not inflate it";
            return finish(InflateEnd::Damaged);
        }
        // With output room left, zlib stopped for want of input.
        if (stream.avail_out > 0 && stream.avail_in == 0 && fed == available) return finish(InflateEnd::InputEnded);
    }
}

std::uint64_t MostInflatedFrom(std::uint64_t compressed) {
    // Divides before multiplying, so a size whose bound would overflow gives the largest value
    // instead of a small wrapped one. For 100 bytes the bound is 100 * 1,032 + 1,024 = 104,224.
    if (compressed > (std::numeric_limits<std::uint64_t>::max() - DeflateOverhead) / DeflateMostRatio) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    return compressed * DeflateMostRatio + DeflateOverhead;
}

}  // namespace nelkor
