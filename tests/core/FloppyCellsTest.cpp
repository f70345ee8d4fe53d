// The pieces under the HFE reader: the floppy formats' CRC, the cells an
// HFE file's bytes stand for, and the words of its problems.
#include <gtest/gtest.h>

#include <string>

#include "FloppyTracks.h"
#include "containers/CellStream.h"
#include "containers/FloppyCrc.h"
#include "containers/HfeCells.h"
#include "containers/RecordingProblems.h"

namespace {

using fixtures::Bytes;

// A CRC can be taken up where another left off: the three A1 give 0xCDB4, and the ID summed on
// from there gives 0x639B, the same as all eight bytes from 0xFFFF. A field's CRC follows it high
// byte first, so A4 80 after the FM ID brings the sum to 0.
TEST(FloppyCrc, WorkedExamples) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::uint16_t from;
        std::uint16_t crc;
    };
    const Case cases[] = {
        {"the check value", {'1', '2', '3', '4', '5', '6', '7', '8', '9'}, 0xFFFF, 0x29B1},
        {"an FM ID: the mark and C H R N", {0xFE, 0x00, 0x00, 0x03, 0x01}, 0xFFFF, 0xA480},
        {"an MFM ID: the three A1, the mark and C H R N", {0xA1, 0xA1, 0xA1, 0xFE, 0x00, 0x00, 0x06, 0x01}, 0xFFFF, 0x639B},
        {"the MFM sync alone", {0xA1, 0xA1, 0xA1}, 0xFFFF, 0xCDB4},
        {"an MFM ID from after the sync", {0xFE, 0x00, 0x00, 0x06, 0x01}, 0xCDB4, 0x639B},
        {"a field with its CRC comes to 0", {0xFE, 0x00, 0x00, 0x03, 0x01, 0xA4, 0x80}, 0xFFFF, 0x0000},
        {"nothing", {}, 0xFFFF, 0xFFFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nelkor::FloppyCrc(c.bytes, c.from), c.crc) << c.what;
        std::uint16_t byByte = c.from;
        for (const std::uint8_t byte : c.bytes) byByte = nelkor::FloppyCrcAdd(byByte, byte);
        EXPECT_EQ(byByte, c.crc) << c.what << ", a byte at a time";
        // The fixture's sum takes no starting value, so it is compared only where the case starts
        // from 0xFFFF.
        if (c.from == 0xFFFF) {
            EXPECT_EQ(fixtures::FloppyFieldCrc(c.bytes), c.crc) << c.what << ", bit by bit";
        }
    }
}

// Lengths 0 to 40 give every remainder of 8, so the bytes left over after whole groups are tried
// too.
TEST(FloppyCrc, EightBytesAtOnceAgreesWithTheDefinitionAtEveryLength) {
    Bytes bytes;
    for (int length = 0; length <= 40; ++length) {
        EXPECT_EQ(nelkor::FloppyCrc(bytes), fixtures::FloppyFieldCrc(bytes)) << length << " bytes";
        bytes.push_back(static_cast<std::uint8_t>(length * 37 + 11));
    }
}

// The cells as 0 and 1, the earliest first.
std::string Shown(const nelkor::CellStream& cells) {
    std::string shown;
    // Take16 puts the cell asked for in the top bit, so the mask picks out that one alone.
    for (std::size_t cell = 0; cell < cells.Size(); ++cell) shown += (cells.Take16(cell) & 0x8000) ? '1' : '0';
    return shown;
}

std::uint8_t Reversed(std::uint8_t value) {
    std::uint8_t reversed = 0;
    // Bit 0 goes to bit 7, bit 1 to bit 6 and so on: 0xF1 becomes 0x8F.
    for (int bit = 0; bit < 8; ++bit) reversed = static_cast<std::uint8_t>(reversed | ((value >> bit) & 1) << (7 - bit));
    return reversed;
}

TEST(HfeCells, VersionOneReadsEachByteFromBitZero) {
    const Bytes recorded{0x01, 0x80, 0xF1, 0x0F};
    // This version has no opcodes: 0x0F turned round is 0xF0, a NOP in version three, and here it
    // gives eight cells.
    EXPECT_EQ(Shown(nelkor::HfeCells(recorded, nelkor::HfeVersion::V1)), "10000000" "00000001" "10001111" "11110000");
}

TEST(HfeCells, VersionThreeOpcodes) {
    // As read, bits reversed: SETINDEX; SETBITRATE 72; cells 10100101; NOP;
    // SKIPBITS 3 of 11101100; RAND; the undefined F7; cells 00111100.
    Bytes recorded;
    for (const std::uint8_t value : Bytes{0xF1, 0xF2, 72, 0xA5, 0xF0, 0xF3, 3, 0xEC, 0xF4, 0xF7, 0x3C}) {
        recorded.push_back(Reversed(value));
    }
    const nelkor::CellStream cells = nelkor::HfeCells(recorded, nelkor::HfeVersion::V3);
    // SKIPBITS drops the first 3 cells of 11101100 and leaves 01100. RAND gives eight weak cells
    // that read as 0; after 8 + 5 cells they are numbers 13 to 20 of the 29. The end given to
    // AnyWeak is not included.
    EXPECT_EQ(Shown(cells), "10100101" "01100" "00000000" "00111100");
    EXPECT_FALSE(cells.AnyWeak(0, 13));
    EXPECT_TRUE(cells.AnyWeak(13, 14));
    EXPECT_TRUE(cells.AnyWeak(20, 21));
    EXPECT_FALSE(cells.AnyWeak(21, 29));

    // An opcode whose operands the track ends before adds nothing.
    for (const Bytes& cut : {Bytes{Reversed(0xF2)}, Bytes{Reversed(0xF3)}, Bytes{Reversed(0xF3), Reversed(2)}}) {
        EXPECT_EQ(nelkor::HfeCells(cut, nelkor::HfeVersion::V3).Size(), 0u);
    }
}

TEST(CellStream, TurnedOnAndPhases) {
    // Cells 1100 1010 0111 0001 and 1.
    const nelkor::CellStream cells(Bytes{0xCA, 0x71, 0x80}, 17);
    EXPECT_EQ(Shown(cells.TurnedOn(5)), "11001010011100011" "11001");
    // Asking for 40 more adds one whole turn at most: 34 cells, not 57.
    EXPECT_EQ(Shown(cells.TurnedOn(40)), "11001010011100011" "11001010011100011");
    const auto phases = cells.Phases();
    // Phase 0 takes cells 0, 2 and on to 16, phase 1 the odd ones, so 17 cells split into nine and
    // eight.
    EXPECT_EQ(Shown(phases[0]), "101101001");
    EXPECT_EQ(Shown(phases[1]), "10001101");
}

TEST(RecordingProblems, NumbersInWords) {
    struct Case {
        std::vector<int> numbers;
        const char* words;
    };
    // The numbers are sorted and repeats dropped. A run of three or more becomes a range, while
    // two neighbours stay a pair.
    const Case cases[] = {
        {{7}, "track 7"},
        {{5, 3}, "tracks 3 and 5"},
        {{1, 2}, "tracks 1 and 2"},
        {{40, 41, 42, 43}, "tracks 40 to 43"},
        {{9, 1, 3, 7, 8, 3}, "tracks 1, 3 and 7 to 9"},
    };
    for (const Case& c : cases) EXPECT_EQ(nelkor::Numbered("track", c.numbers), c.words);
    EXPECT_EQ(nelkor::ProblemAt(0, 3, 7, "missing").Words, "side 0, track 3, sector 7: missing");
    // A track or sector that is not given is left out of the words.
    EXPECT_EQ(nelkor::ProblemAt(1, std::nullopt, std::nullopt, "no sectors found").Words, "side 1: no sectors found");
}

}  // namespace
