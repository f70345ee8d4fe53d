// MMB files, as SD-card interfaces keep many DFS disks: an index of 8,192
// bytes (a header of 16, then 511 slot entries of 16) and 511 slots of
// 204,800 bytes each, an 80-track single-sided DFS image. An extended MMB
// chains up to 16 such blocks end to end, the first header's byte 8 being
// 0xA0 + the count of blocks that follow.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "containers/ByteSource.h"
#include "containers/Recognition.h"
#include "model/Result.h"

namespace nelkor {

constexpr std::uint64_t MmbIndexSize = 8192;
constexpr std::uint64_t MmbSlotSize = 204800;
constexpr std::uint32_t MmbSlotsPerBlock = 511;
constexpr std::uint64_t MmbBlockSize = MmbIndexSize + MmbSlotsPerBlock * MmbSlotSize;  // 104,665,600
constexpr std::uint32_t MmbMostBlocks = 16;

enum class MmbSlotStatus {
    ReadOnly,     // 0x00: a disk, locked
    ReadWrite,    // 0x0F: a disk
    Unformatted,  // 0xF0: an empty slot
    Invalid,      // 0xFF: no such disk
    Unknown,      // any other byte
};

struct MmbSlot {
    // The disk's number: block × 511 + slot.
    std::uint32_t Number = 0;
    // The entry's title, its 12 bytes up to the first zero, as stored.
    std::string Title;
    std::uint8_t StatusByte = 0;
    MmbSlotStatus Status = MmbSlotStatus::Unknown;
    std::uint64_t ImageOffset = 0;
    // How many of the slot's 204,800 bytes the file holds.
    std::uint64_t BytesHeld = 0;
    // The slot's 204,800 bytes, a run of the file; those past its end read as 0x00.
    SharedBytes Image;

    // Read-only or read-write: the slot holds a disk.
    bool HoldsDisk() const { return Status == MmbSlotStatus::ReadOnly || Status == MmbSlotStatus::ReadWrite; }
};

struct MmbFile {
    // 1, or 1 + n for a first header whose byte 8 is 0xA0 + n (n from 1 to 15).
    std::uint32_t Blocks = 1;
    // The disk numbers in drives 0 to 3 at boot.
    std::array<std::uint32_t, 4> BootSlots{};
    // Every slot whose entry the file holds, in order.
    std::vector<MmbSlot> Slots;
    // What the file lacks, one sentence each ("slot 198 is cut short: the
    // file holds 104,448 of its 204,800 bytes"); empty for a whole file.
    std::vector<std::string> Damage;
};

// Recognition by content, there being no magic: six checks, each scored:
// the file is at least an index and one slot long; byte 8 is 0x00 or 0xA1
// to 0xAF and bytes 9 to 15 are 0; every status byte is 0x00, 0x0F, 0xF0 or
// 0xFF and every entry's bytes 12 to 14 are 0; the titles hold only 0 and
// printable bytes; the boot slots are disks of the file's blocks; every
// slot that holds a disk and lies in the file has a DFS catalogue in its
// sector 1 (a file count times 8 in byte 5, a disk of 2 to 800 sectors in
// bytes 6 and 7). Recognised when all six pass; a file cut short inside a
// slot, or without some of its slots, is a damaged MMB and says so.
Recognition RecognizeMmb(const ByteSource& file);

// The index of every block the file holds and each slot's place. Only the
// index is read, never the disks. Refused when the file is shorter than one
// index.
Result<MmbFile> ReadMmb(const SharedBytes& file);

}  // namespace nelkor
