#include "DiskImage.h"

#include <gtest/gtest.h>

#include "ImageBuilder.h"

namespace {

using fixtures::Bytes;

TEST(DetectFormat, DecidesBySignatureAtBytes201To204) {
    struct Case {
        const char* what;
        std::size_t at;
        Bytes signature;
        char type;
        std::int32_t dir;
    };
    const Case cases[] = {
        {"exact Hugo", 0x201, {'H', 'u', 'g', 'o'}, 'A', 2},
        {"other case", 0x201, {'h', 'u', 'g', 'o'}, 'D', 0},
        {"all capitals", 0x201, {'H', 'U', 'G', 'O'}, 'D', 0},
        {"bit 7 on the first byte", 0x201, {'H' | 0x80, 'u', 'g', 'o'}, 'D', 0},
        {"bit 7 on the last byte", 0x201, {'H', 'u', 'g', 'o' | 0x80}, 'D', 0},
        {"a zero byte among the four", 0x201, {'H', 'u', 'g', 0}, 'D', 0},
        {"one byte early", 0x200, {'H', 'u', 'g', 'o'}, 'D', 0},
        {"one byte late", 0x202, {'H', 'u', 'g', 'o'}, 'D', 0},
        {"only at another directory", 0x701, {'H', 'u', 'g', 'o'}, 'D', 0},
    };
    for (const Case& c : cases) {
        Bytes bytes(0x800, 0);
        fixtures::Put(bytes, c.at, c.signature);
        const auto format = nelkor::DetectFormat(nelkor::DiskImage::FromBytes(bytes));
        EXPECT_EQ(format.DiskType, c.type) << c.what;
        EXPECT_EQ(format.CurrentDir, c.dir) << c.what;
    }
}

TEST(DetectFormat, ShortImagesReadMissingBytesAsZero) {
    for (std::size_t size : {0, 1, 0x201, 0x204}) {
        Bytes bytes(size, 'H');
        EXPECT_EQ(nelkor::DetectFormat(nelkor::DiskImage::FromBytes(bytes)).DiskType, 'D') << size;
    }
    Bytes justEnough(0x205, 0);
    fixtures::PutText(justEnough, 0x201, "Hugo");
    EXPECT_EQ(nelkor::DetectFormat(nelkor::DiskImage::FromBytes(justEnough)).DiskType, 'A');
}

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

class OpenDiskTest : public ::testing::Test {
protected:
    fixtures::ScratchFolder folder;
    nelkor::DiskImage image;
    char diskType = '\0';
    std::int32_t currentDir = 0;

    bool Open(const std::filesystem::path& path) { return nelkor::OpenDisk(path.string(), image, diskType, currentDir); }
};

TEST_F(OpenDiskTest, LoadsEveryByteAndDetectsByContentNotName) {
    Bytes adfs = fixtures::AdfsImage("Root", {});
    fixtures::WriteFile(folder / "disk.img", adfs);
    ASSERT_TRUE(Open(folder / "disk.img"));
    EXPECT_EQ(diskType, 'A');
    EXPECT_EQ(currentDir, 2);
    ASSERT_EQ(image.Size(), adfs.size());
    EXPECT_TRUE(std::equal(adfs.begin(), adfs.end(), image.Bytes().begin()));

    currentDir = 14;  // a subdirectory of the first disk was on show
    fixtures::WriteFile(folder / "other.adf", fixtures::AdfsImage("Other", {}));
    ASSERT_TRUE(Open(folder / "other.adf"));
    EXPECT_EQ(currentDir, 2);

    fixtures::WriteFile(folder / "plain.adf", fixtures::DfsImage("PLAIN", {}));
    ASSERT_TRUE(Open(folder / "plain.adf"));
    EXPECT_EQ(diskType, 'D');
    EXPECT_EQ(currentDir, 0);
}

// Each size on either side of the heap, mapped and huge-page blocks, one
// after another so that each kind of block is also given back; the lengths
// are not whole pages, and the pattern changes with every byte.
TEST_F(OpenDiskTest, LoadsImagesOfEveryBlockSizeWhole) {
    constexpr std::size_t KiB = 1024;
    constexpr std::size_t MiB = 1024 * KiB;
    for (const std::size_t size : {64 * KiB - 1, 64 * KiB, 640 * KiB + 3, 2 * MiB - 1, 2 * MiB, 2 * MiB + 4097,
                                   5 * MiB + 123, 100 * KiB}) {
        Bytes bytes(size);
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i ^ (i >> 8) ^ (i >> 16));
        fixtures::WriteFile(folder / "sized.img", bytes);
        ASSERT_TRUE(Open(folder / "sized.img")) << size;
        ASSERT_EQ(image.Size(), size);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), image.Bytes().begin())) << size;
        EXPECT_EQ(image.ByteAt(size), 0) << size;
    }
}

TEST_F(OpenDiskTest, EmptyFileIsADfsDiskOfNoBytes) {
    fixtures::WriteFile(folder / "empty", {});
    ASSERT_TRUE(Open(folder / "empty"));
    EXPECT_TRUE(image.Held());
    EXPECT_EQ(image.Size(), 0u);
    EXPECT_EQ(diskType, 'D');
}

TEST_F(OpenDiskTest, FailedLoadAfterAGoodOneHoldsNoImageAndKeepsTypeAndDirectory) {
    fixtures::WriteFile(folder / "good.adf", fixtures::AdfsImage("Root", {}));
    ASSERT_TRUE(Open(folder / "good.adf"));
    currentDir = 7;
    for (const auto& bad : {folder / "missing.adf", folder.Path()}) {
        EXPECT_FALSE(Open(bad)) << bad;
        EXPECT_FALSE(image.Held());
        EXPECT_EQ(diskType, 'A');
        EXPECT_EQ(currentDir, 7);
    }
}

TEST_F(OpenDiskTest, PathThatCannotBeOpenedLeavesNoImageAndNoType) {
    EXPECT_FALSE(Open(folder / "nothing-here"));
    EXPECT_FALSE(image.Held());
    EXPECT_EQ(diskType, '\0');
    EXPECT_EQ(currentDir, 0);
}

TEST_F(OpenDiskTest, ReleaseDiskIsHarmlessWhenNothingIsHeld) {
    nelkor::ReleaseDisk(image);
    fixtures::WriteFile(folder / "d.img", fixtures::DfsImage("X", {}));
    ASSERT_TRUE(Open(folder / "d.img"));
    nelkor::ReleaseDisk(image);
    EXPECT_FALSE(image.Held());
    nelkor::ReleaseDisk(image);
    EXPECT_FALSE(image.Held());
    EXPECT_EQ(diskType, 'D');
}

}  // namespace
