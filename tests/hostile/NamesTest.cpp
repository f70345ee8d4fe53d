// Names and titles made of every byte value: seven-bit texts without NUL,
// lines of fixed widths, paths that keep the name.
#include <gtest/gtest.h>

#include "model/Catalogue.h"
#include "text/EntryPath.h"
#include "HostileImages.h"

namespace {

using hostile::Bytes;

// A text field of width bytes that all hold byte: bit 7 cleared, ended at
// once by a carriage return or a zero.
std::string FieldOf(std::uint8_t byte, std::size_t width) {
    const char c = static_cast<char>(byte & 0x7F);
    return c == '\r' || c == '\0' ? std::string() : std::string(width, c);
}

void ExpectSevenBitText(const std::string& text, const std::string& context) {
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        EXPECT_TRUE(code >= 0x01 && code <= 0x7F) << context << ": character " << int(code);
    }
}

TEST(Names, AdfsNamesAndTitlesOfEveryByte) {
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        Bytes image = fixtures::AdfsImage("$", {});
        fixtures::Put(image, 0x200 + 5, Bytes(10, byte));      // slot 0's name, all five flags from bit 7
        fixtures::Put(image, 0x200 + 0x4D9, Bytes(19, byte));  // the title
        const auto root = hostile::ReadAdfs(image, 2);
        const std::string context = "byte " + std::to_string(value);
        EXPECT_EQ(root.Title, FieldOf(byte, 19)) << context;
        ASSERT_EQ(root.Entries.size(), byte == 0 ? 0u : 1u) << context;
        if (byte == 0) continue;
        const auto& entry = root.Entries[0];
        EXPECT_EQ(entry.Name, FieldOf(byte, 10)) << context;
        EXPECT_EQ(entry.Attributes, byte & 0x80 ? "EDLWR" : "") << context;
        const std::string list = nelkor::ListLine(entry);
        EXPECT_EQ(list.size(), byte & 0x80 ? 16u : 14u) << context;
        EXPECT_EQ(nelkor::DetailLine(entry).size(), list.size() + 31) << context;
        ExpectSevenBitText(nelkor::DetailLine(entry), context);
        EXPECT_EQ(hostile::Walk(image).at(0).Path, "$." + nelkor::EntryPathPart(entry.Name)) << context;
    }
}

TEST(Names, DfsNamesAndTitlesOfEveryByte) {
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        Bytes image = fixtures::DfsImage("", {{"", '$'}});
        fixtures::Put(image, 0, Bytes(8, byte));      // the title's sector 0 part
        fixtures::Put(image, 0x100, Bytes(4, byte));  // and its sector 1 part
        fixtures::Put(image, 8, Bytes(8, byte));      // the name and the directory byte
        const auto catalogue = hostile::ReadDfs(image);
        const std::string context = "byte " + std::to_string(value);
        EXPECT_EQ(catalogue.Title, FieldOf(byte, 12)) << context;
        ASSERT_EQ(catalogue.Entries.size(), 1u) << context;
        const auto& entry = catalogue.Entries[0];
        const char directory = static_cast<char>(byte & 0x7F);
        const std::string name = directory == 0 ? "" : std::string(1, directory) + "." + FieldOf(byte, 7);
        EXPECT_EQ(entry.Name, name) << context;
        EXPECT_EQ(entry.Attributes, byte & 0x80 ? "L" : "") << context;
        EXPECT_EQ(nelkor::ListLine(entry).size(), 14u) << context;
        ExpectSevenBitText(nelkor::DetailLine(entry), context);
        EXPECT_EQ(hostile::Walk(image).at(0).Path, nelkor::PathPart(entry.Name)) << context;
    }
}

TEST(Names, PathsKeepPointsAndLoseOnlyTrailingSpaces) {
    struct Case {
        std::string name;
        std::string path;
    };
    const Case cases[] = {
        {"          ", "$."},
        {"..........", "$.\\.\\.\\.\\.\\.\\.\\.\\.\\.\\."},  // escaped, so that the path names it
        {"a\\b", "$.a\\\\b"},
        {" a b  ", "$. a b"},
        {"\x01\x1F\x7F", "$.\x01\x1F\x7F"},
    };
    for (const Case& c : cases) {
        const Bytes image = fixtures::AdfsImage("$", {{c.name, "R"}});
        EXPECT_EQ(hostile::Walk(image).at(0).Path, c.path) << c.name;
    }
}

}  // namespace
