/*
 * Turns the index blocks of a disk container into a list of slots, each with its title, state,
 * place and count of bytes held. ReadMmb checks the length, has ReadIndex walk the blocks, and
 * attaches the images last, so recognition can call ReadIndex without them. A fault found after
 * the first index becomes a sentence in Damage, not a refusal. One buffer is refilled for each
 * block, so whatever is wanted from an index must be copied out before the next read.
 */
#include "containers/Mmb.h"

#include <algorithm>
#include <vector>

#include "containers/ContainerText.h"
#include "containers/MmbIndex.h"
#include "containers/SourceReads.h"

namespace nelkor {
namespace mmb {
namespace {

MmbSlotStatus StatusOf(std::uint8_t byte) {
    switch (byte) {
    case 0x00:
        return MmbSlotStatus::ReadOnly;
    case 0x0F:
        return MmbSlotStatus::ReadWrite;
    case 0xF0:
        return MmbSlotStatus::Unformatted;
    case 0xFF:
        return MmbSlotStatus::Invalid;
    default:
        return MmbSlotStatus::Unknown;
    }
}

std::string Disks(std::uint32_t block) {
    return "disks " + Grouped(std::uint64_t{block} * MmbSlotsPerBlock) + " to " +
           Grouped(std::uint64_t{block + 1} * MmbSlotsPerBlock - 1);
}

// The slots that hold disks but of which the file holds nothing.
void NoteMissingDisks(MmbFile& mmb) {
    std::uint64_t missing = 0;
    std::uint32_t first = 0;
    for (const MmbSlot& slot : mmb.Slots) {
        // A slot held in part already has its own sentence from ReadIndex; only slots with nothing
        // held count here.
        if (!slot.HoldsDisk() || slot.BytesHeld > 0) continue;
        if (missing++ == 0) first = slot.Number;
    }
    if (missing == 1) {
        mmb.Damage.push_back("slot " + Grouped(first) + " holds a disk, but lies past the end of the file");
    } else if (missing > 1) {
        mmb.Damage.push_back(Grouped(missing) + " slots that hold disks lie past the end of the file, from slot " +
                             Grouped(first) + " on");
    }
}

}  // namespace

std::uint32_t BlocksOf(std::uint8_t chainByte) {
    // 0xA0 and 0xB0 both fall outside and give 1; 0xAF gives 16, the most a chain can have.
    const bool chained = chainByte > ChainBase && chainByte < ChainBase + MmbMostBlocks;
    return chained ? 1u + (chainByte - ChainBase) : 1u;
}

bool ReadBlockIndex(const ByteSource& file, std::uint32_t block, std::span<std::uint8_t, MmbIndexSize> index) {
    return ReadExactly(file, std::uint64_t{block} * MmbBlockSize, index);
}

MmbFile ReadIndex(const ByteSource& file) {
    MmbFile mmb;
    const std::uint64_t size = file.Size();
    std::vector<std::uint8_t> index(MmbIndexSize);
    const std::span<std::uint8_t, MmbIndexSize> block(index.data(), MmbIndexSize);
    // The empty Slots tell ReadMmb that the read failed, since one index read gives 511 slots.
    if (!ReadBlockIndex(file, 0, block)) return mmb;
    mmb.Blocks = BlocksOf(index[ChainByte]);
    for (std::size_t drive = 0; drive < mmb.BootSlots.size(); ++drive) {
        // The low bytes stand at 0 to 3 and the high bytes at 4 to 7: 0x05 at byte 1 with 0x01 at
        // byte 5 puts disk 261 in drive 1. This must precede the loop, which overwrites the buffer
        // with later blocks.
        mmb.BootSlots[drive] = index[drive] + 256u * index[drive + 4];
    }
    for (std::uint32_t b = 0; b < mmb.Blocks; ++b) {
        if (b > 0 && !ReadBlockIndex(file, b, block)) {
            mmb.Damage.push_back("the index of block " + Grouped(b) + " (" + Disks(b) +
                                 ") lies past the end of the file" +
                                 (b + 1 < mmb.Blocks ? ", and so do the blocks after it" : ""));
            // Later blocks start further on still, so none of them could be read either.
            break;
        }
        for (std::uint32_t s = 0; s < MmbSlotsPerBlock; ++s) {
            // The + 1 steps over the header: slot 0 is at byte 16, slot 510 at byte 8,176, the
            // index's last 16 bytes.
            const std::uint8_t* entry = index.data() + EntrySize * (s + 1);
            MmbSlot slot;
            slot.Number = b * MmbSlotsPerBlock + s;
            slot.Title.assign(reinterpret_cast<const char*>(entry),
                              std::find(entry, entry + TitleSize, std::uint8_t{0}) - entry);
            slot.StatusByte = entry[StatusAt];
            slot.Status = StatusOf(slot.StatusByte);
            slot.ImageOffset = std::uint64_t{b} * MmbBlockSize + MmbIndexSize + std::uint64_t{s} * MmbSlotSize;
            // The comparison comes first because the subtraction is unsigned and would wrap for a
            // slot past the end.
            slot.BytesHeld = slot.ImageOffset < size ? std::min(size - slot.ImageOffset, MmbSlotSize) : 0;
            if (slot.BytesHeld > 0 && slot.BytesHeld < MmbSlotSize) {
                mmb.Damage.push_back("slot " + Grouped(slot.Number) + " is cut short: the file holds " +
                                     Grouped(slot.BytesHeld) + " of its " + Counted(MmbSlotSize, "byte"));
            }
            mmb.Slots.push_back(std::move(slot));
        }
    }
    NoteMissingDisks(mmb);
    const std::uint64_t whole = std::uint64_t{mmb.Blocks} * MmbBlockSize;
    if (size > whole) {
        mmb.Damage.push_back(Counted(size - whole, "byte") + (size - whole == 1 ? " follows" : " follow") +
                             " the last slot");
    }
    return mmb;
}

}  // namespace mmb

Result<MmbFile> ReadMmb(const SharedBytes& file) {
    if (file->Size() < MmbIndexSize) {
        return Failure{"the file is " + Counted(file->Size(), "byte") + ", shorter than an MMB's index of " +
                       Counted(MmbIndexSize, "byte")};
    }
    MmbFile mmb = mmb::ReadIndex(*file);
    if (mmb.Slots.empty()) return Failure{"the file could not be read at byte 0"};
    // The full slot size is asked for even where BytesHeld is less, so each image has the same
    // length.
    for (MmbSlot& slot : mmb.Slots) slot.Image = BytesWithin(file, slot.ImageOffset, MmbSlotSize);
    return mmb;
}

}  // namespace nelkor
