// Collections of disk images for the figures of the index, written into a
// folder as collectors keep them: folders of a hundred images each, DFS and
// ADFS disks of the usual sizes partly full of files, some files and some
// whole disks copies of others.
#pragma once

#include <cstdint>
#include <filesystem>

namespace bench {

struct WrittenCollection {
    std::uint64_t Images = 0;
    std::uint64_t Bytes = 0;
    std::uint64_t Entries = 0;  // files and directories, as the index counts them
};

// images images, mixed as a collection of floppies is: of every hundred,
// 60 DFS of 40 tracks (.ssd, 100 KiB), 18 DFS of 80 tracks (.ssd, 200 KiB),
// 2 double-sided DFS (.dsd, 400 KiB), 13 ADFS S (.adf, 160 KiB), 5 ADFS M
// (.adf, 320 KiB) and 2 ADFS L (.adl, 640 KiB); every twentieth image is a
// copy of one written before. About 154 KiB an image.
WrittenCollection WriteMixedCollection(const std::filesystem::path& folder, int images);

// ADFS S disks of 235 small files and directories each, until at least
// entries are written: the names drawn from a few thousand, one in 10,000
// of them "Elite", a tenth of the files' contents shared.
WrittenCollection WriteManyEntries(const std::filesystem::path& folder, std::uint64_t entries);

}  // namespace bench
