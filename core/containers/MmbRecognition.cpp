/*
 * Scores a file against six independent checks and puts the outcome into words. RecognizeMmb gives
 * up early only when there is no whole index to look at; otherwise it runs each check, so a
 * refusal lists the first fault of every check that failed. ReadIndex supplies the slots and the
 * damage, while the entries' bytes are read again here for faults that the slots do not record.
 * Damage costs no points by itself: it is added to the description of a file that passes.
 */
#include <array>
#include <vector>

#include "containers/ContainerText.h"
#include "containers/Mmb.h"
#include "containers/MmbIndex.h"
#include "containers/SourceReads.h"

namespace nelkor {
namespace {

using namespace mmb;

constexpr unsigned CheckCount = 6;
constexpr std::uint64_t CatalogueFieldsAt = 0x105;  // sector 1 bytes 5 to 7
constexpr std::uint32_t LeastDiskSectors = 2;        // the catalogue's own
constexpr std::uint32_t MostDiskSectors = 800;       // 80 tracks of 10 sectors

bool Printable(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x7E; }

// The checks, each passed or failed with the first thing that fails it.
class Checks {
public:
    // The reason is kept only on failure, so callers can pass the fault string as it stands, empty
    // when the check passes.
    void Check(bool passed, const std::string& why) {
        if (passed) {
            ++passed_;
        } else {
            failures_.push_back(why);
        }
    }
    unsigned Passed() const { return passed_; }
    const std::vector<std::string>& Failures() const { return failures_; }

private:
    unsigned passed_ = 0;
    std::vector<std::string> failures_;
};

// The first fault of the entries of every block the file holds: a status
// byte not among the four, a reserved byte set, a title byte that cannot be
// printed. Empty when none.
struct EntryFaults {
    // Takes a bad status byte or a set reserved byte, whichever comes first, as both belong to one
    // check.
    std::string Status;
    std::string Title;
};

EntryFaults FindEntryFaults(const ByteSource& file, std::uint32_t blocks) {
    EntryFaults faults;
    std::vector<std::uint8_t> index(MmbIndexSize);
    const std::span<std::uint8_t, MmbIndexSize> block(index.data(), MmbIndexSize);
    // Stops at the first block the file does not hold whole; ReadIndex reports that as damage, so
    // it is no fault of the entries.
    for (std::uint32_t b = 0; b < blocks && ReadBlockIndex(file, b, block); ++b) {
        for (std::uint32_t s = 0; s < MmbSlotsPerBlock; ++s) {
            const std::uint8_t* entry = index.data() + EntrySize * (s + 1);
            const std::string slot = "slot " + Grouped(b * MmbSlotsPerBlock + s);
            const std::uint8_t status = entry[StatusAt];
            if (faults.Status.empty() && status != 0x00 && status != 0x0F && status != 0xF0 && status != 0xFF) {
                faults.Status = slot + "'s status byte is " + HexByte(status);
            }
            // Covers bytes 12 to 14, and is skipped once a status fault is known, so the first
            // fault found is the one reported.
            for (std::size_t i = TitleSize; i < StatusAt && faults.Status.empty(); ++i) {
                if (entry[i] != 0) faults.Status = slot + "'s entry byte " + Grouped(i) + " is " + HexByte(entry[i]);
            }
            // A zero passes anywhere in the title, even with text after it.
            for (std::size_t i = 0; i < TitleSize && faults.Title.empty(); ++i) {
                if (entry[i] != 0 && !Printable(entry[i])) faults.Title = slot + "'s title holds " + HexByte(entry[i]);
            }
            // Only the first fault of each kind is kept, so once both are known the remaining
            // entries cannot change the result.
            if (!faults.Status.empty() && !faults.Title.empty()) return faults;
        }
    }
    return faults;
}

// The first slot that holds a disk, lies in the file, and has no DFS
// catalogue in its sector 1; empty when none.
std::string FindSlotWithoutCatalogue(const ByteSource& file, const MmbFile& mmb) {
    for (const MmbSlot& slot : mmb.Slots) {
        std::array<std::uint8_t, 3> fields{};
        // A slot whose catalogue bytes lie past the end is passed over, so a file cut short does
        // not fail this check for what it lacks.
        if (!slot.HoldsDisk() || !ReadExactly(file, slot.ImageOffset + CatalogueFieldsAt, fields)) continue;
        // The sector count has ten bits, the top two in the low bits of byte 6: 0x03 and 0x20 give
        // 0x320, or 800. The other bits of byte 6 are masked off and not judged.
        const std::uint32_t sectors = ((fields[1] & 0x03u) << 8) | fields[2];
        if (fields[0] % 8 != 0 || sectors < LeastDiskSectors || sectors > MostDiskSectors) {
            // When both values are wrong, byte 5 is the one named.
            return "slot " + Grouped(slot.Number) + " holds a disk, but its sector 1 is no DFS catalogue (" +
                   (fields[0] % 8 != 0 ? "byte 5 is " + HexByte(fields[0]) : Counted(sectors, "sector")) + ")";
        }
    }
    return {};
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : "; ") + part;
    return joined;
}

std::string WhatItHolds(const MmbFile& mmb) {
    std::uint64_t disks = 0;
    for (const MmbSlot& slot : mmb.Slots) disks += slot.HoldsDisk() ? 1 : 0;
    // The slots are those the header promises, while disks counts only entries the file holds, so
    // the two can differ in a damaged file.
    const std::uint64_t slots = std::uint64_t{mmb.Blocks} * MmbSlotsPerBlock;
    std::string what = mmb.Blocks == 1 ? "an MMB of " + Counted(slots, "slot")
                                       : "an extended MMB of " + Grouped(mmb.Blocks) + " blocks, " +
                                             Counted(slots, "slot");
    what += ", " + Grouped(disks) + (disks == 1 ? " of them holding a disk" : " of them holding disks");
    if (!mmb.Damage.empty()) what += "; damaged: " + Joined(mmb.Damage);
    return what;
}

}  // namespace

Recognition RecognizeMmb(const ByteSource& file) {
    Recognition recognition;
    // Set before the early return, so that a file too short to check scores 0 of 6.
    recognition.OutOf = CheckCount;
    const std::uint64_t size = file.Size();
    const std::string tooShort = "the file is " + Counted(size, "byte") + ", shorter than an MMB's index and one disk (" +
                                 Grouped(MmbIndexSize + MmbSlotSize) + ")";
    std::array<std::uint8_t, EntrySize> header{};
    if (size < MmbIndexSize || !ReadExactly(file, 0, header)) {
        recognition.Reason = "not an MMB: " + tooShort;
        return recognition;
    }
    const MmbFile mmb = ReadIndex(file);
    Checks checks;
    // A file of at least 8,192 but under 212,992 bytes gets this far and fails here, yet the other
    // checks still run.
    checks.Check(size >= MmbIndexSize + MmbSlotSize, tooShort);
    std::string headerFault;
    // BlocksOf gives 1 for 0x00 and also for each byte it does not accept, so a byte that is not
    // zero but gives 1 is a fault: 0xA0 fails, 0xA1 gives 2 and passes.
    if (header[ChainByte] != 0 && BlocksOf(header[ChainByte]) == 1) {
        headerFault = "its header's byte 8 is " + HexByte(header[ChainByte]) + ", not 0x00 or 0xA1 to 0xAF";
    }
    for (std::size_t i = ChainByte + 1; i < EntrySize && headerFault.empty(); ++i) {
        if (header[i] != 0) headerFault = "its header's byte " + Grouped(i) + " is " + HexByte(header[i]) + ", not 0x00";
    }
    checks.Check(headerFault.empty(), headerFault);
    const EntryFaults faults = FindEntryFaults(file, mmb.Blocks);
    checks.Check(faults.Status.empty(), faults.Status);
    checks.Check(faults.Title.empty(), faults.Title);
    // Counted from the header's blocks and not from those held, so a boot slot in a block that was
    // cut off still passes.
    const std::uint64_t disks = std::uint64_t{mmb.Blocks} * MmbSlotsPerBlock;
    std::string bootFault;
    for (std::size_t drive = 0; drive < mmb.BootSlots.size() && bootFault.empty(); ++drive) {
        // Slots count from 0: with one block 510 passes and 511 fails, while with two blocks the
        // limit is 1,022.
        if (mmb.BootSlots[drive] >= disks) {
            bootFault = "drive " + Grouped(drive) + " boots slot " + Grouped(mmb.BootSlots[drive]) + ", past its " +
                        Counted(disks, "slot");
        }
    }
    checks.Check(bootFault.empty(), bootFault);
    const std::string withoutCatalogue = FindSlotWithoutCatalogue(file, mmb);
    checks.Check(withoutCatalogue.empty(), withoutCatalogue);

    recognition.Score = checks.Passed();
    recognition.Reason = recognition.Recognised() ? WhatItHolds(mmb)
                                                  : "not an MMB (" + Grouped(checks.Passed()) + " of " +
                                                        Grouped(CheckCount) + " checks pass): " + Joined(checks.Failures());
    return recognition;
}

}  // namespace nelkor
