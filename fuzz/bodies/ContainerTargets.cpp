// Targets for the files that hold disks: gzip data checked against zlib's
// own gzip reading, zip archives whose every member is read, and MMB files
// as they are and stretched to the size their header gives.
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <optional>
#include <vector>

#include <zlib.h>

#include "Checks.h"
#include "FuzzTargets.h"
#include "containers/ContainerLimits.h"
#include "containers/Gzip.h"
#include "containers/Mmb.h"
#include "containers/SourceReads.h"
#include "containers/ZipDirectory.h"
#include "containers/ZipMember.h"

namespace nelkor::fuzz {
namespace {

// Members read of one archive: each may inflate to a thousand times its size.
constexpr std::size_t MaxMembersRead = 8;

SharedBytes InMemory(Input bytes) { return BytesInMemory({bytes.begin(), bytes.end()}); }

std::vector<std::uint8_t> AllOf(const ByteSource& source) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(source.Size()));
    // A source that gives fewer bytes than its own Size claims is caught here.
    Require(source.Read(0, bytes) == bytes.size(), "inflated bytes are all held");
    return bytes;
}

// The first gzip member as zlib's own gzip reading inflates it, when it
// inflates whole and uses every byte of the input.
std::optional<std::vector<std::uint8_t>> ZlibReading(Input bytes) {
    // Zeroed because zlib reads the allocator fields at the start, where null means its own
    // defaults.
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer and check them.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
    std::vector<std::uint8_t> out;
    std::array<std::uint8_t, 65536> chunk{};
    // The cast is there for the field's type only; inflate does not write to its input.
    stream.next_in = const_cast<std::uint8_t*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    int status = Z_OK;
    // A cut stream ends the loop too, since inflate returns Z_BUF_ERROR once it can make no
    // progress. Output may pass the limit by part of a chunk: a stream still running then counts
    // as not whole, and one that has just ended is returned, which is why GzipTarget checks the
    // size again.
    while (status == Z_OK && out.size() <= LargestDiskSize) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        // Done before the status is looked at, because the call that ends the stream can also give
        // its last bytes.
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
    }
    // Input left over means a second member or trailing bytes, which this single pass does not
    // judge.
    const bool whole = status == Z_STREAM_END && stream.avail_in == 0;
    // Frees zlib's state before either way out.
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return out;
}

// The source's bytes, then zeros to size: a file as long as its header
// says, with no more than the input for its indexes and disks.
class ZeroExtended final : public ByteSource {
public:
    // The size must not be below the input's length, since Read takes the input to lie wholly
    // inside it.
    ZeroExtended(Input bytes, std::uint64_t size) : bytes_(bytes), size_(size) {}

    std::uint64_t Size() const override { return size_; }
    std::uint64_t Read(std::uint64_t pos, std::span<std::uint8_t> out) const override {
        // Clearing all of out first means that only the part covered by the input needs copying.
        std::fill(out.begin(), out.end(), std::uint8_t{0});
        if (pos >= size_) return 0;
        if (pos < bytes_.size()) {
            const auto held = static_cast<std::size_t>(std::min<std::uint64_t>(bytes_.size() - pos, out.size()));
            std::memcpy(out.data(), bytes_.data() + pos, held);
        }
        // The zeros count as bytes read. With 10 bytes stretched to 100, a read of 16 at 8 copies
        // 2, leaves 14 zeros and returns 16; at 95 it returns 5.
        return std::min<std::uint64_t>(size_ - pos, out.size());
    }

private:
    Input bytes_;
    std::uint64_t size_;
};

// Run on any bytes at all, so it asks only for what must be true of a file that is no MMB as well.
void RequireMmb(const SharedBytes& file) {
    const Recognition recognition = RecognizeMmb(*file);
    Require(recognition.OutOf == 6 && recognition.Score <= recognition.OutOf, "an MMB scores six checks");
    Require(!recognition.Reason.empty(), "an MMB's recognition gives its reason");
    const auto mmb = ReadMmb(file);
    // Reading depends on the file's length alone; a low recognition score does not refuse it.
    Require(mmb.Ok() == (file->Size() >= MmbIndexSize), "an MMB is read whenever the file holds an index");
    if (!mmb) return;
    Require(mmb->Blocks >= 1 && mmb->Blocks <= MmbMostBlocks, "an MMB has 1 to 16 blocks");
    Require(mmb->Slots.size() % MmbSlotsPerBlock == 0 && mmb->Slots.size() <= mmb->Blocks * MmbSlotsPerBlock,
            "an MMB lists the slots of whole blocks it holds");
    for (std::size_t i = 0; i < mmb->Slots.size(); ++i) {
        const MmbSlot& slot = mmb->Slots[i];
        Require(slot.Number == i, "slots are numbered in order");
        // Each block is an index followed by its slots, so slot MmbSlotsPerBlock, the first of the
        // second block, lies at MmbBlockSize + MmbIndexSize.
        Require(slot.ImageOffset == (i / MmbSlotsPerBlock) * MmbBlockSize + MmbIndexSize + (i % MmbSlotsPerBlock) * MmbSlotSize,
                "a slot's image lies where its number puts it");
        Require(slot.Title.size() <= 12 && slot.BytesHeld <= MmbSlotSize, "a slot's title and bytes fit it");
        Require(slot.Image->Size() == MmbSlotSize, "a slot's image is 204,800 bytes");
    }
    // Two slots stand for the whole list; the last is where the file that MmbTarget cuts short
    // runs out.
    for (const MmbSlot* slot : {&mmb->Slots.front(), &mmb->Slots.back()}) {
        std::array<std::uint8_t, 16> tail{};
        const std::uint64_t read = slot->Image->Read(MmbSlotSize - tail.size(), tail);
        Require(read == (slot->BytesHeld == MmbSlotSize ? tail.size() : 0), "a slot's image ends where the file does");
    }
}

}  // namespace

void GzipTarget(Input bytes) {
    const SharedBytes file = InMemory(bytes);
    const Recognition recognition = RecognizeGzip(*file);
    // The length is tested first, so the three bytes are looked at only when they are there.
    const bool magic = bytes.size() >= 3 && bytes[0] == 0x1F && bytes[1] == 0x8B && bytes[2] == 0x08;
    Require(recognition.Recognised() == magic, "gzip data is known by its magic");
    Require(!recognition.Reason.empty(), "gzip recognition gives its reason");
    const auto inflated = InflateGzip(*file);
    // The reason is empty exactly when the reading succeeded, so a refusal without words and a
    // success with them both fail.
    Require(inflated.Ok() == inflated.Reason().empty(), "a refused gzip stream says why");
    if (inflated) {
        Require(magic && inflated->Members >= 1, "inflated gzip data has its members");
        Require(inflated->Bytes->Size() <= LargestDiskSize, "no gzip data inflates past the largest disk");
    }
    // One member that zlib reads whole: the same bytes, or refused alike.
    const auto zlib = ZlibReading(bytes);
    // Works one way only: when ZlibReading gives nothing, as for two members in a row, the result
    // is not compared.
    if (zlib && zlib->size() <= LargestDiskSize) {
        Require(inflated.Ok(), "gzip data that zlib reads whole is read");
        // ZlibReading accepts only a first member that uses up the input, so the count here must
        // be 1.
        Require(inflated->Members == 1 && AllOf(*inflated->Bytes) == *zlib, "gzip data inflates as zlib inflates it");
    }
}

void ZipTarget(Input bytes) {
    const SharedBytes file = InMemory(bytes);
    const Recognition recognition = RecognizeZip(*file);
    Require(!recognition.Reason.empty(), "zip recognition gives its reason");
    const auto members = ReadZipDirectory(*file);
    Require(members.Ok() == members.Reason().empty(), "a refused zip directory says why");
    if (!members) return;
    // The cap bounds the work for one input, however many members the directory lists.
    for (std::size_t i = 0; i < members->size() && i < MaxMembersRead; ++i) {
        const ZipMember& member = (*members)[i];
        const auto read = ReadZipMember(file, member);
        Require(read.Ok() == read.Reason().empty(), "a refused zip member says why");
        // Refusing a member is allowed; the checks below bind only those that were read.
        if (!read) continue;
        Require(member.Method == 0 || member.Method == 8, "only stored and deflated members are read");
        Require(!member.Encrypted(), "no encrypted member is read");
        Require((*read)->Size() == member.Size, "a member read has the size its entry gives");
        // Worked out afresh from the bytes handed back, so it tests the inflated data and not just
        // the reader's word.
        Require(Crc32Of(AllOf(**read)) == member.Crc, "a member read has the CRC its entry gives");
    }
}

void MmbTarget(Input bytes) {
    // First the input just as it is, which may be too short to hold an index.
    RequireMmb(InMemory(bytes));
    // As long as byte 8 says, and cut inside its last slot.
    const std::uint64_t blocks = bytes.size() > 8 && bytes[8] > 0xA0 && bytes[8] < 0xB0 ? 1 + (bytes[8] - 0xA0) : 1;
    // A byte 8 of 0xA3 gives 4 blocks, and one outside 0xA1 to 0xAF gives 1. The second size
    // leaves half of the last slot's bytes.
    for (const std::uint64_t size : {blocks * MmbBlockSize, blocks * MmbBlockSize - MmbSlotSize / 2}) {
        // The max keeps an input longer than the computed size from being cut, as ZeroExtended
        // requires.
        RequireMmb(std::make_shared<ZeroExtended>(bytes, std::max<std::uint64_t>(size, bytes.size())));
    }
}

}  // namespace nelkor::fuzz
