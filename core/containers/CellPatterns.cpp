#include "containers/CellPatterns.h"

namespace nelkor {

CellPatterns::CellPatterns(std::initializer_list<std::uint16_t> patterns)
    : patterns_(patterns), candidates_(65536) {
    for (const std::uint16_t pattern : patterns_) {
        // Beginning at cell shift of the window: the window's last 16 - shift
        // cells are the pattern's first, whatever its first shift cells are.
        for (unsigned shift = 0; shift < 8; ++shift) {
            const unsigned head = pattern >> shift;
            for (unsigned before = 0; before < (1u << shift); ++before) {
                const unsigned window = before << (16 - shift) | head;
                candidates_[window] = 1;
            }
        }
    }
}

std::size_t CellPatterns::NextCandidate(const std::vector<std::uint8_t>& bytes, std::size_t at,
                                        std::size_t last) const {
    const std::uint8_t* candidates = candidates_.data();
    const auto candidate = [candidates](std::uint64_t window) { return candidates[window]; };
    const std::uint8_t* b = bytes.data();
    const std::size_t size = bytes.size();
    // The windows of eight bytes at once, from nine.
    for (; at + 9 <= size && at + 7 <= last; at += 8) {
        const std::uint64_t eight = EightBytes(b + at);
        unsigned any = candidate((eight << 8 | b[at + 8]) & 0xFFFF);
        for (int shift = 0; shift <= 48; shift += 8) any |= candidate(eight >> shift & 0xFFFF);
        if (any != 0) break;
    }
    for (; at <= last; ++at) {
        if (candidate(std::uint64_t{b[at]} << 8 | (at + 1 < size ? b[at + 1] : 0u))) break;
    }
    return at;
}

int CellPatterns::PatternAt(std::uint16_t cells) const {
    for (std::size_t index = 0; index < patterns_.size(); ++index) {
        if (patterns_[index] == cells) return static_cast<int>(index);
    }
    return -1;
}

}  // namespace nelkor
