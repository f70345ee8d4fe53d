// A host file read where it is asked, through a few blocks kept in memory:
// the same bytes as the file in every place, and a clear failure once the
// file is cut short under the reader.
#include "containers/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ImageBuilder.h"
#include "LayoutImages.h"
#include "model/EntryBytes.h"
#include "model/Extraction.h"

namespace {

using fixtures::Bytes;

// Byte i of a file is a function of i that repeats only after far more
// bytes than any block, so that a byte from a wrong place shows.
Bytes Patterned(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7 + (i >> 9) + (i >> 17)) & 0xFF);
    return bytes;
}

class FileBytesTest : public ::testing::Test {
protected:
    fixtures::ScratchFolder folder;
    std::string Written(const std::string& name, const Bytes& bytes) {
        fixtures::WriteFile(folder / name, bytes);
        return (folder / name).string();
    }
};

TEST_F(FileBytesTest, EveryPlaceReadsAsTheFileHoldsIt) {
    constexpr std::size_t Block = 64 * 1024;
    const Bytes file = Patterned(10 * Block + 37);
    const auto bytes = nelkor::OpenFileBytes(Written("disk.img", file));
    ASSERT_TRUE(bytes.Ok()) << bytes.Reason();
    ASSERT_EQ((*bytes)->Size(), file.size());
    struct Case {
        std::uint64_t pos;
        std::size_t length;
    };
    // Within a block, across the edge of one, whole blocks and more, the
    // last byte and past it; then back to the first blocks once others have
    // taken their places.
    const Case cases[] = {
        {0, 256},         {Block - 100, 200}, {3 * Block + 5, Block},   {Block, 2 * Block + 1}, {9 * Block, 300},
        {5 * Block, 20},  {6 * Block, 20},    {7 * Block, 20},          {8 * Block, 20},        {2 * Block, 20},
        {0, 300},         {Block - 1, 2},     {file.size() - 1, 10},    {file.size(), 5},       {file.size() + 9, 1},
        {4 * Block + 1, 5 * Block},
    };
    for (const Case& c : cases) {
        Bytes out(c.length, 0xEE);
        const std::uint64_t got = (*bytes)->Read(c.pos, out);
        const std::size_t inside = c.pos < file.size() ? std::min<std::size_t>(c.length, file.size() - c.pos) : 0;
        EXPECT_EQ(got, inside) << c.pos << "+" << c.length;
        Bytes expected(c.length, 0);
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(c.pos, file.size())), inside,
                    expected.begin());
        EXPECT_EQ(out, expected) << c.pos << "+" << c.length;
    }
}

// A file cut short while a disk of it is open: what it no longer holds is
// missing from the count, reads as zero, and an entry there is neither
// saved nor shown as if whole.
TEST_F(FileBytesTest, AFileCutShortUnderTheReaderFailsClearly) {
    Bytes image = fixtures::AdfsImage("Cut", {{"Near", "WR", 0, 0, 0x100, 8}, {"Far", "WR", 0, 0, 0x30000, 0x100}},
                                      0x100 * 256 + 0x30000);
    const std::string path = Written("cut.adf", image);
    const auto disk = nelkor::Disk::Open(path);
    ASSERT_TRUE(disk.Ok()) << disk.Reason();
    const nelkor::Listing root = disk->List(0, disk->RootSector());
    ASSERT_EQ(root.Entries.size(), 2u);

    std::filesystem::resize_file(path, 0x100 * 256 + 0x1000);
    Bytes out(0x2000, 0xEE);
    EXPECT_EQ(disk->Bytes().Read(0x100 * 256, out), 0x1000u);
    EXPECT_TRUE(std::all_of(out.begin() + 0x1000, out.end(), [](std::uint8_t byte) { return byte == 0; }));

    const nelkor::CatalogueEntry& cut = root.Entries[1];
    EXPECT_TRUE(disk->Holds(0, cut));  // as far as the image said when it was opened
    const auto data = disk->EntryData(0, cut);
    EXPECT_FALSE(data.Ok());
    EXPECT_EQ(data.Reason(), nelkor::FileReadShortReason);
    // Shown, it is held only as far as the file still holds it.
    const nelkor::EntryBytes shown(*disk, 0, cut);
    Bytes held(static_cast<std::size_t>(shown.Size()));
    EXPECT_EQ(shown.Read(0, held), 0x1000u);

    // The save fails, and leaves the file that stood at its target whole.
    fixtures::WriteFile(folder / "Far", Bytes{1, 2, 3});
    const nelkor::Result<void> saved = nelkor::SaveEntry(*disk, 0, cut, (folder / "Far").string());
    ASSERT_FALSE(saved.Ok());
    EXPECT_EQ(saved.Reason(), nelkor::FileReadShortReason);
    EXPECT_EQ(saved.Error(), 0) << "none of the host's";
    EXPECT_EQ(fixtures::ReadFile(folder / "Far"), (Bytes{1, 2, 3}));
    const nelkor::Result<void> fresh = nelkor::SaveEntry(*disk, 0, cut, (folder / "New").string());
    EXPECT_EQ(fresh.Reason(), nelkor::FileReadShortReason);
    EXPECT_FALSE(std::filesystem::exists(folder / "New"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& item : std::filesystem::directory_iterator(folder.Path())) ++files;
    EXPECT_EQ(files, 2u) << "only cut.adf and Far: no temporary file is left";

    // What still lies inside the file saves whole.
    EXPECT_TRUE(nelkor::SaveEntry(*disk, 0, root.Entries[0], (folder / "Near").string()).Ok());
    EXPECT_EQ(fixtures::ReadFile(folder / "Near"), Bytes(image.begin() + 8 * 256, image.begin() + 9 * 256));
}

// An entry read piece by piece, from offsets inside a sector too, gives its
// bytes in order, across tracks of an interleaved image.
TEST_F(FileBytesTest, AnEntryReadsInPiecesFromAnyOffset) {
    Bytes side0 = fixtures::DfsImage("PIECES", {{"RUN", '$', false, 0, 0, 0x1234, 8}}, 80 * 10 * 256);
    for (std::size_t i = 8 * 256; i < side0.size(); ++i) side0[i] = static_cast<std::uint8_t>(i * 13 + (i >> 8));
    fixtures::WriteFile(folder / "disk.dsd", fixtures::InterleaveDfs(side0, {}));
    const auto disk = nelkor::Disk::Open((folder / "disk.dsd").string());
    ASSERT_TRUE(disk.Ok()) << disk.Reason();
    const nelkor::CatalogueEntry entry = disk->List(0, 0).Entries.front();
    const Bytes whole(side0.begin() + 8 * 256, side0.begin() + 8 * 256 + 0x1234);
    for (const auto& [offset, length] : {std::pair{0u, 0x1234u}, {100u, 300u}, {256u, 2560u}, {0x1200u, 0x34u}, {7u, 1u}}) {
        Bytes piece(length, 0xEE);
        ASSERT_TRUE(disk->ReadEntry(0, entry, offset, piece).Ok()) << offset;
        EXPECT_EQ(piece, Bytes(whole.begin() + offset, whole.begin() + offset + length)) << offset;
    }
}

}  // namespace
