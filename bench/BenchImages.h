// The disk images that the benchmarks and bench/compare measure, built in
// memory with the test fixtures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "ImageBuilder.h"

namespace bench {

// ADFS disks of one catalogue and three sizes: a root holding 45 short
// notes, the directory "Library" (with "Fonts" and the BASIC program
// "Program") and the 200 KiB file "Picture". Only the floppy holds all the
// data: the small disk ends before the Picture does.
fixtures::Bytes SmallFloppy();  // 64 KiB
fixtures::Bytes FullFloppy();   // 640 KiB
fixtures::Bytes HardDisk();     // 64 MiB

// A hard disc of 512 MiB (.dat), written as a sparse file: a root of a few
// notes and the 256 MiB file "Big", its bytes a hole but for a mark at each
// MiB, for the memory of list and of extracting one large entry.
void WriteLargeHardDisc(const std::filesystem::path& path);
constexpr std::uint64_t LargeHardDiscSize = std::uint64_t{512} << 20;
constexpr std::uint32_t LargeEntryLength = 256u << 20;

// The root slot of the floppy's catalogue that holds the 200 KiB file.
constexpr int PictureSlot = 46;
constexpr std::uint32_t PictureLength = 200 * 1024;

// An ADFS image whose root holds one file of 64 MiB, "Dump", at sector 7
// (bytes of a pattern that reads as hex), for the views of an entry of any
// size.
fixtures::Bytes BigEntry();
constexpr std::uint32_t BigEntryLength = 64 * 1024 * 1024;

// A tokenised BASIC program of about 20 KiB: numbered lines of text and
// keyword tokens, ended by the end-of-program mark. $.Library.Program holds
// it on the floppy.
fixtures::Bytes BasicProgram();

// An 80-track DFS disk (200 KiB) with all 31 catalogue entries in use.
fixtures::Bytes FullDfsDisk();

// An ADFS image holding the given number of directories, the root included,
// each with up to ten subdirectories (laid out breadth first) and four files.
fixtures::Bytes DirectoryTree(int directories);
// The directories of such a tree that fill 512 MiB, five sectors each.
constexpr int DenseTreeDirectories = ((512 << 20) / 256 - 2) / 5;

// An ADFS image whose root holds 47 directories, each of 47 directories of
// 47 files: 106,079 entries, for the memory of tree --json.
fixtures::Bytes WideTree();

// HFE recordings of whole double-sided discs of 80 tracks: the DFS disk
// above on both sides in FM (version 1), and the 640 KiB floppy over both
// sides in MFM, 16 sectors a track (version 3, with opcodes).
fixtures::Bytes DfsRecording();
fixtures::Bytes AdfsLRecording();

// An ADFS image holding the given number of files of FileSetFileLength
// bytes, up to 40 in each directory below the root; more directories than
// the root holds (47) go in groups of 40 below it.
fixtures::Bytes FileSet(int files);
constexpr std::uint32_t FileSetFileLength = 1024;

}  // namespace bench
