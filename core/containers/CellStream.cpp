/*
 * Builds, joins, splits and reads runs of cells packed into bytes, with the weak runs kept beside
 * them as half-open ranges. The last byte's unused low bits stay 0, because appending ORs new
 * cells into them and readers take them as no flux. Operations that make a new stream carry the
 * weak runs over, moved to their new cell numbers.
 */
#include "containers/CellStream.h"

#include <algorithm>

namespace nelkor {

// bytes_ is declared before size_, so it already holds the moved vector when size_ is limited by
// it.
CellStream::CellStream(std::vector<std::uint8_t> packed, std::size_t cells)
    : bytes_(std::move(packed)), size_(std::min(cells, bytes_.size() * 8)) {
    bytes_.resize((size_ + 7) / 8);
    // For 13 cells the shift is 5 and the mask's low byte 0xF8, which keeps the last byte's first
    // five cells.
    if (size_ % 8 != 0) bytes_.back() &= static_cast<std::uint8_t>(0xFF00 >> (size_ % 8));
}

// The cells may straddle two bytes: with 6 bits used and 3 cells 101 to add, 10 fills the last
// byte and the final 1 opens a new one at bit 7.
void CellStream::Append(std::uint8_t cells, int count) {
    if (count <= 0) return;
    const unsigned kept = cells & (0xFF00u >> count);
    const int used = static_cast<int>(size_ % 8);
    if (used == 0) {
        bytes_.push_back(static_cast<std::uint8_t>(kept));
    } else {
        bytes_.back() = static_cast<std::uint8_t>(bytes_.back() | kept >> used);
        if (used + count > 8) bytes_.push_back(static_cast<std::uint8_t>(kept << (8 - used)));
    }
    size_ += static_cast<std::size_t>(count);
}

std::uint16_t CellStream::TakeNearEnd(std::size_t cell) const {
    unsigned three = 0;
    for (std::size_t i = cell >> 3; i < (cell >> 3) + 3; ++i) three = three << 8 | (i < bytes_.size() ? bytes_[i] : 0u);
    return static_cast<std::uint16_t>(three >> (8 - (cell & 7)));
}

bool CellStream::AnyWeak(std::size_t from, std::size_t to) const {
    // Ranges that merely touch do not overlap: a run ending at cell 8 does not make a field from 8
    // on weak.
    return std::any_of(weak_.begin(), weak_.end(), [&](const Run& run) { return run.From < to && from < run.To; });
}

void CellStream::AppendCells(const CellStream& other, std::size_t count) {
    count = std::min(count, other.size_);
    // On a byte boundary whole bytes are copied as they are; otherwise each is split across two by
    // Append.
    if (size_ % 8 == 0) {
        bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.begin() + static_cast<std::ptrdiff_t>(count / 8));
        size_ += count / 8 * 8;
    } else {
        for (std::size_t i = 0; i < count / 8; ++i) Append(other.bytes_[i], 8);
    }
    if (count % 8 != 0) Append(other.bytes_[count / 8], static_cast<int>(count % 8));
    // Where the other stream's cell 0 now lies; its weak runs move by this much and are cut at
    // count.
    const std::size_t shift = size_ - count;
    for (const Run& run : other.weak_) {
        if (run.From < count) weak_.push_back({shift + run.From, shift + std::min(run.To, count)});
    }
}

CellStream CellStream::TurnedOn(std::size_t count) const {
    // Built as a separate stream, since AppendCells must not insert a vector's range into itself.
    CellStream turned;
    turned.bytes_.reserve((size_ + std::min(count, size_)) / 8 + 1);
    turned.AppendCells(*this, size_);
    turned.AppendCells(*this, count);
    return turned;
}

namespace {

// Up to eight bytes as one number, the first byte lowest; missing bytes are 0.
std::uint64_t Little64(const std::uint8_t* b, std::size_t count) {
    if (count >= 8) {
        return std::uint64_t{b[0]} | std::uint64_t{b[1]} << 8 | std::uint64_t{b[2]} << 16 |
               std::uint64_t{b[3]} << 24 | std::uint64_t{b[4]} << 32 | std::uint64_t{b[5]} << 40 |
               std::uint64_t{b[6]} << 48 | std::uint64_t{b[7]} << 56;
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value |= std::uint64_t{b[i]} << (8 * i);
    return value;
}

void PutLittle32(std::uint32_t value, std::uint8_t* b) {
    b[0] = static_cast<std::uint8_t>(value);
    b[1] = static_cast<std::uint8_t>(value >> 8);
    b[2] = static_cast<std::uint8_t>(value >> 16);
    b[3] = static_cast<std::uint8_t>(value >> 24);
}

// The count of the cells before cell that lie in phase.
std::size_t InPhase(std::size_t cell, int phase) {
    // Before cell 5, phase 0 has cells 0, 2 and 4, (5 + 1) / 2 = 3, and phase 1 has 1 and 3, (5 -
    // 1 + 1) / 2 = 2. The test keeps cell 0 in phase 1 from wrapping below zero.
    return cell <= static_cast<std::size_t>(phase) ? 0 : (cell - static_cast<std::size_t>(phase) + 1) / 2;
}

// Each byte's two nibbles the other way round.
std::uint32_t NibblesSwapped(std::uint32_t bytes) { return (bytes & 0x0F0F0F0F) << 4 | (bytes >> 4 & 0x0F0F0F0F); }

}  // namespace

std::uint64_t CellStream::Take64(std::size_t cell) const {
    const std::size_t at = cell >> 3;
    const unsigned shift = cell & 7;
    std::array<std::uint8_t, 9> nine{};
    const std::uint8_t* b = bytes_.data() + at;
    // Off a byte boundary 64 cells touch nine bytes, so near the end they are read from a
    // zero-filled copy.
    if (at + 9 > bytes_.size()) {
        for (std::size_t i = 0; i < nine.size() && at + i < bytes_.size(); ++i) nine[i] = bytes_[at + i];
        b = nine.data();
    }
    return shift == 0 ? EightBytes(b) : EightBytes(b) << shift | b[8] >> (8 - shift);
}

std::array<CellStream, 2> CellStream::Phases() const {
    std::array<std::vector<std::uint8_t>, 2> packed;
    // Rounded up to four bytes for each eight begun, as PutLittle32 writes four at a time; the
    // constructor below trims the excess.
    for (auto& phase : packed) phase.resize((bytes_.size() + 7) / 8 * 4);
    for (std::size_t at = 0; at < bytes_.size(); at += 8) {
        const std::uint64_t eight = Little64(bytes_.data() + at, bytes_.size() - at);
        // Byte i's cells of a phase (bits 7, 5, 3, 1 or 6, 4, 2, 0) come to
        // bits 4i + 3 down to 4i; a byte of the phase is two bytes' nibbles,
        // the first's high.
        PutLittle32(NibblesSwapped(EvenBits(eight >> 1)), packed[0].data() + at / 2);
        PutLittle32(NibblesSwapped(EvenBits(eight)), packed[1].data() + at / 2);
    }
    std::array<CellStream, 2> phases;
    for (int phase = 0; phase < 2; ++phase) {
        CellStream& every = phases[static_cast<std::size_t>(phase)];
        every = CellStream(std::move(packed[static_cast<std::size_t>(phase)]), InPhase(size_, phase));
        // Weak cells 3 to 5 (From 3, To 6) become cell 2 of phase 0 and cells 1 and 2 of phase 1.
        for (const Run& run : weak_) every.weak_.push_back({InPhase(run.From, phase), InPhase(run.To, phase)});
    }
    return phases;
}

}  // namespace nelkor
