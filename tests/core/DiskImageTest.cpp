/*
 * Checks how an image gets into memory and how its format is decided. DetectFormat looks only at
 * content, DiskImage gives a view that reads as zero past its end, and Disk joins the two and adds
 * the root directory's sector. Images come from byte arrays in the first tests and from real
 * files, through Disk::Open, in the DiskOpen ones, where a failure is returned as a Result with a
 * reason.
 */
#include "model/Disk.h"
#include "model/DiskImage.h"

#include <gtest/gtest.h>

#include "ImageBuilder.h"
#include "SpecialFiles.h"

namespace {

using fixtures::Bytes;
using nelkor::DiskFormat;

// The four bytes are compared as they stand, with no folding of case and no clearing of bit 7,
// unlike catalogue text. Anything but an exact match at 0x201 is taken as DFS, with its root at
// sector 0; ADFS has its root at sector 2.
TEST(DetectFormat, DecidesBySignatureAtBytes201To204) {
    struct Case {
        const char* what;
        std::size_t at;
        Bytes signature;
        DiskFormat format;
        std::uint32_t root;
    };
    const Case cases[] = {
        {"exact Hugo", 0x201, {'H', 'u', 'g', 'o'}, DiskFormat::Adfs, 2},
        {"other case", 0x201, {'h', 'u', 'g', 'o'}, DiskFormat::Dfs, 0},
        {"all capitals", 0x201, {'H', 'U', 'G', 'O'}, DiskFormat::Dfs, 0},
        {"bit 7 on the first byte", 0x201, {'H' | 0x80, 'u', 'g', 'o'}, DiskFormat::Dfs, 0},
        {"bit 7 on the last byte", 0x201, {'H', 'u', 'g', 'o' | 0x80}, DiskFormat::Dfs, 0},
        {"a zero byte among the four", 0x201, {'H', 'u', 'g', 0}, DiskFormat::Dfs, 0},
        {"one byte early", 0x200, {'H', 'u', 'g', 'o'}, DiskFormat::Dfs, 0},
        {"one byte late", 0x202, {'H', 'u', 'g', 'o'}, DiskFormat::Dfs, 0},
        {"only at another directory", 0x701, {'H', 'u', 'g', 'o'}, DiskFormat::Dfs, 0},
    };
    for (const Case& c : cases) {
        Bytes bytes(0x800, 0);
        fixtures::Put(bytes, c.at, c.signature);
        EXPECT_EQ(nelkor::DetectFormat(nelkor::DiskImage::FromBytes(bytes)), c.format) << c.what;
        // Whatever the name and the layout: sector 2 begins at byte 0x200 in each.
        for (const char* name : {"disk.img", "disk.adl", "disk.dsd"}) {
            const auto disk = nelkor::Disk::FromBytes(bytes, name);
            EXPECT_EQ(disk.Format(), c.format) << c.what << ", " << name;
            EXPECT_EQ(disk.RootSector(), c.root) << c.what << ", " << name;
        }
    }
}

TEST(DetectFormat, ShortImagesReadMissingBytesAsZero) {
    // At 0x204 bytes the image ends just before the signature's last byte, and 0x205 is the
    // shortest length that can hold it all.
    for (std::size_t size : {0, 1, 0x201, 0x204}) {
        Bytes bytes(size, 'H');
        EXPECT_EQ(nelkor::DetectFormat(nelkor::DiskImage::FromBytes(bytes)), DiskFormat::Dfs) << size;
    }
    Bytes justEnough(0x205, 0);
    fixtures::PutText(justEnough, 0x201, "Hugo");
    EXPECT_EQ(nelkor::DetectFormat(nelkor::DiskImage::FromBytes(justEnough)), DiskFormat::Adfs);
}

// The positions near the top of the 64-bit range catch a bounds check that adds before it
// compares: 2^64 - 1 plus 2 wraps to 1, which would seem to lie within three bytes. CopyOut must
// also overwrite the whole destination with zeros when nothing is held, and an empty range right
// at the end counts as contained.
TEST(DiskImage, ZeroPaddedViewNeverReadsPastTheEnd) {
    const auto image = nelkor::DiskImage::FromBytes(Bytes{1, 2, 3});
    EXPECT_EQ(image.ByteAt(2), 3);
    EXPECT_EQ(image.ByteAt(3), 0);
    EXPECT_EQ(image.ByteAt(~std::uint64_t{0}), 0);
    std::array<std::uint8_t, 4> out{9, 9, 9, 9};
    image.CopyOut(1, out);
    EXPECT_EQ(out, (std::array<std::uint8_t, 4>{2, 3, 0, 0}));
    image.CopyOut(~std::uint64_t{0} - 1, out);
    EXPECT_EQ(out, (std::array<std::uint8_t, 4>{}));
    EXPECT_TRUE(image.Contains(0, 3));
    EXPECT_TRUE(image.Contains(3, 0));
    EXPECT_FALSE(image.Contains(1, 3));
    EXPECT_FALSE(image.Contains(~std::uint64_t{0}, 2));
}

// GoogleTest builds a new fixture object for each test, so no two tests share a folder object.
class DiskOpen : public ::testing::Test {
protected:
    fixtures::ScratchFolder folder;
};

TEST_F(DiskOpen, LoadsEveryByteAndDetectsByContentNotName) {
    struct Case {
        const char* name;
        Bytes bytes;
        DiskFormat format;
    };
    const Case cases[] = {
        {"disk.img", fixtures::AdfsImage("Root", {}), DiskFormat::Adfs},
        {"other.adf", fixtures::AdfsImage("Other", {}), DiskFormat::Adfs},
        {"plain.adf", fixtures::DfsImage("PLAIN", {}), DiskFormat::Dfs},
        {"empty", {}, DiskFormat::Dfs},
    };
    for (const Case& c : cases) {
        fixtures::WriteFile(folder / c.name, c.bytes);
        const nelkor::Result<nelkor::Disk> disk = nelkor::Disk::Open((folder / c.name).string());
        // This has to be an ASSERT, since the lines after it reach into the Result for its disk.
        ASSERT_TRUE(disk.Ok()) << c.name << ": " << disk.Reason();
        EXPECT_EQ(disk.Reason(), "");
        EXPECT_EQ(disk->Format(), c.format) << c.name;
        ASSERT_EQ(disk->Image().Size(), c.bytes.size()) << c.name;
        EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), disk->Image().Bytes().begin())) << c.name;
    }
}

// Each size on either side of the heap, mapped and huge-page blocks, one
// after another so that each kind of block is also given back; the lengths
// are not whole pages, and the pattern changes with every byte.
TEST_F(DiskOpen, LoadsImagesOfEveryBlockSizeWhole) {
    constexpr std::size_t KiB = 1024;
    constexpr std::size_t MiB = 1024 * KiB;
    for (const std::size_t size : {64 * KiB - 1, 64 * KiB, 640 * KiB + 3, 2 * MiB - 1, 2 * MiB, 2 * MiB + 4097,
                                   5 * MiB + 123, 100 * KiB}) {
        Bytes bytes(size);
        // The higher bits are mixed in because the low byte alone repeats every 256 bytes, and a
        // block loaded at the wrong page would then compare equal. Here byte 0 is 0 and byte 0x100
        // is 1.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i ^ (i >> 8) ^ (i >> 16));
        fixtures::WriteFile(folder / "sized.img", bytes);
        const nelkor::Result<nelkor::Disk> disk = nelkor::Disk::Open((folder / "sized.img").string());
        ASSERT_TRUE(disk.Ok()) << size << ": " << disk.Reason();
        const nelkor::DiskImage& image = disk->Image();
        ASSERT_EQ(image.Size(), size);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), image.Bytes().begin())) << size;
        EXPECT_EQ(image.ByteAt(size), 0) << size;
    }
}

// The first two reasons are the system's own error texts, passed on unchanged, while the fifo's is
// worded by the loader.
TEST_F(DiskOpen, FailuresGiveTheHostsReason) {
    struct Case {
        std::filesystem::path path;
        std::string reason;
    };
    std::vector<Case> cases = {
        {folder / "missing.adf", "No such file or directory"},
        {folder.Path(), "Is a directory"},
    };
    // The case is added only where a fifo could be made. A plain blocking open of a fifo for
    // reading waits for a writer, so a loader that did this would hang here.
    if (coretest::MakeFifo(folder / "fifo")) {
        cases.push_back({folder / "fifo", "not a regular file"});  // no length to compare the read against
    }
    for (const Case& c : cases) {
        const nelkor::Result<nelkor::Disk> disk = nelkor::Disk::Open(c.path.string());
        EXPECT_FALSE(disk.Ok()) << c.path;
        EXPECT_EQ(disk.Reason(), c.reason) << c.path;
    }
}

}  // namespace
