// An ADFS hard disc larger than 64 MiB, written as a sparse file: read where
// it is asked, in order whatever its size, with the .dsc beside it for its
// geometry when there is one.
#include <gtest/gtest.h>

#include "ImageBuilder.h"
#include "model/DiskChecks.h"
#include "model/DiskFile.h"

namespace {

using fixtures::Bytes;

constexpr std::uint32_t DiscSectors = 300000;  // 73 MiB
constexpr std::uint32_t DeepAt = 0x45000;      // a directory past 64 MiB
constexpr std::uint32_t FarAt = 0x48000;
constexpr std::uint32_t FarLength = 0x3000;

Bytes Patterned(std::size_t size, std::uint8_t salt) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * salt + (i >> 8)) & 0xFF);
    return bytes;
}

// The map and root in the first sectors, Deep and the data of Far and Inner
// far beyond them; every other byte a hole.
void WriteHardDisc(const std::filesystem::path& path) {
    Bytes head = fixtures::AdfsImage("Hard", {{"Deep", "DLR", 0, 0, 0x500, DeepAt}, {"Far", "WR", 0x8000, 0x8000, FarLength, FarAt}});
    fixtures::PutAdfsFreeSpaceMap(head, DiscSectors, {{0x50000, DiscSectors - 0x50000}}, 0);
    Bytes deep;
    fixtures::PutAdfsDirectory(deep, 0, "Deep", 2, {{"Inner", "R", 0, 0, 0x123, DeepAt + 5}});
    fixtures::WriteSparseFile(path, std::uint64_t{DiscSectors} * 256,
                              {{0, head},
                               {std::uint64_t{DeepAt} * 256, deep},
                               {std::uint64_t{DeepAt + 5} * 256, Patterned(0x123, 3)},
                               {std::uint64_t{FarAt} * 256, Patterned(FarLength, 7)}});
}

// A .dsc of 1,000 cylinders and 10 heads: 330,000 sectors.
Bytes Geometry() {
    Bytes dsc(22, 0);
    dsc[3] = 8;
    dsc[10] = 1;
    dsc[12] = 1;
    dsc[13] = 0x03;
    dsc[14] = 0xE8;
    dsc[15] = 10;
    return dsc;
}

TEST(HardDisc, LargerThan64MiBReadsInOrderAndWholeWherePathsLead) {
    const fixtures::ScratchFolder folder;
    WriteHardDisc(folder / "scsi0.dat");
    const auto file = nelkor::DiskFile::Open((folder / "scsi0.dat").string());
    ASSERT_TRUE(file.Ok()) << file.Reason();
    const auto opened = file->OpenDisk(file->Disks().front());
    ASSERT_TRUE(opened.Ok()) << opened.Reason();
    const nelkor::Disk& disk = opened->Read;
    EXPECT_EQ(disk.FormatName(), "ADFS");
    EXPECT_EQ(disk.LayoutReason(), "the name ends in .dat");
    EXPECT_EQ(disk.HowRecognised().Reason,
              "bytes 0x201 to 0x204 are Hugo, where its root directory begins and ends; its free-space map's 300,000 "
              "sectors fit the image");
    EXPECT_FALSE(opened->Geometry) << "no .dsc beside it: none is needed";

    std::vector<std::string> paths;
    disk.Walk(0, [&](const nelkor::WalkStep& step) { paths.push_back(step.Path()); });
    EXPECT_EQ(paths, (std::vector<std::string>{"$.Deep", "$.Deep.Inner", "$.Far"}));
    for (const auto& [path, bytes] : {std::pair{"$.Far", Patterned(FarLength, 7)}, std::pair{"Deep.Inner", Patterned(0x123, 3)}}) {
        const auto found = disk.Find(path);
        ASSERT_TRUE(found.Ok()) << path << ": " << found.Reason();
        EXPECT_EQ(*disk.EntryData(0, found->Entry), bytes) << path;
    }
    EXPECT_EQ(nelkor::DiskTrouble(disk, 0), std::vector<std::string>{});
}

TEST(HardDisc, TheGeometryBesideItIsReadAndChecked) {
    const fixtures::ScratchFolder folder;
    WriteHardDisc(folder / "DISC.DAT");
    fixtures::WriteFile(folder / "DISC.DSC", Geometry());
    const auto file = nelkor::DiskFile::Open((folder / "DISC.DAT").string());
    ASSERT_TRUE(file.Ok()) << file.Reason();
    const auto opened = file->OpenDisk(file->Disks().front());
    ASSERT_TRUE(opened.Ok()) << opened.Reason();
    ASSERT_TRUE(opened->Geometry);
    EXPECT_EQ(opened->Geometry->Name, "DISC.DSC");
    const auto geometry = opened->Read.Format().Sidecar.Read(*opened->Geometry->Bytes);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->Words, "1,000 cylinders, 10 heads, 33 sectors a track");
    EXPECT_EQ(geometry->Sectors, 330000u);

    // A geometry smaller than the disk's own count does not add up.
    Bytes small = Geometry();
    small[13] = 0;
    small[14] = 100;
    const auto smaller = opened->Read.Format().Sidecar.Read(*nelkor::BytesInMemory(small));
    EXPECT_EQ(nelkor::DiskTrouble(opened->Read, 0, smaller),
              std::vector<std::string>{"the disk records 300,000 sectors, more than the 33,000 of its geometry"});
    EXPECT_FALSE(opened->Read.Format().Sidecar.Read(*nelkor::BytesInMemory(Bytes(21, 1))));
}

}  // namespace
