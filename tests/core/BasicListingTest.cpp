/*
 * Checks the readable BASIC II listing, from single tokens and encoded line numbers up to damaged
 * and real-sized programs. Programs are built line by line with the fixtures, or spelled out as
 * raw bytes where the structure itself is wrong, and the whole text is compared along with the
 * Whole flag. A line is a carriage return, its number high byte first, a length that counts these
 * four bytes, and its content; a carriage return and 0xFF end the program. A fault ends the
 * listing with one message line.
 */
#include "views/BasicListing.h"

#include <gtest/gtest.h>

#include "BasicProgram.h"
#include "views/BasicTokens.h"

namespace {

using fixtures::BasicLine;
using fixtures::BasicProgram;
using fixtures::Bytes;
using fixtures::LineNumber;
using nelkor::BasicListing;
using nelkor::ListBasic;

// Lists a copy of exactly these bytes, so that a read past them is caught
// by the address sanitizer.
BasicListing List(const Bytes& bytes) {
    const Bytes exact(bytes.begin(), bytes.end());
    return ListBasic(exact);
}

// BASIC II's table; 0xCE, which it has no word for, shows in its | form.
TEST(BasicListing, EveryTokenListsAsItsKeyword) {
    struct Case {
        std::uint8_t token;
        const char* keyword;
    };
    const Case cases[] = {
        {0x80, "AND"},      {0x81, "DIV"},     {0x82, "EOR"},     {0x83, "MOD"},      {0x84, "OR"},
        {0x85, "ERROR"},    {0x86, "LINE"},    {0x87, "OFF"},     {0x88, "STEP"},     {0x89, "SPC"},
        {0x8A, "TAB("},     {0x8B, "ELSE"},    {0x8C, "THEN"},    {0x8E, "OPENIN"},   {0x8F, "PTR"},
        {0x90, "PAGE"},     {0x91, "TIME"},    {0x92, "LOMEM"},   {0x93, "HIMEM"},    {0x94, "ABS"},
        {0x95, "ACS"},      {0x96, "ADVAL"},   {0x97, "ASC"},     {0x98, "ASN"},      {0x99, "ATN"},
        {0x9A, "BGET"},     {0x9B, "COS"},     {0x9C, "COUNT"},   {0x9D, "DEG"},      {0x9E, "ERL"},
        {0x9F, "ERR"},      {0xA0, "EVAL"},    {0xA1, "EXP"},     {0xA2, "EXT"},      {0xA3, "FALSE"},
        {0xA4, "FN"},       {0xA5, "GET"},     {0xA6, "INKEY"},   {0xA7, "INSTR("},   {0xA8, "INT"},
        {0xA9, "LEN"},      {0xAA, "LN"},      {0xAB, "LOG"},     {0xAC, "NOT"},      {0xAD, "OPENUP"},
        {0xAE, "OPENOUT"},  {0xAF, "PI"},      {0xB0, "POINT("},  {0xB1, "POS"},      {0xB2, "RAD"},
        {0xB3, "RND"},      {0xB4, "SGN"},     {0xB5, "SIN"},     {0xB6, "SQR"},      {0xB7, "TAN"},
        {0xB8, "TO"},       {0xB9, "TRUE"},    {0xBA, "USR"},     {0xBB, "VAL"},      {0xBC, "VPOS"},
        {0xBD, "CHR$"},     {0xBE, "GET$"},    {0xBF, "INKEY$"},  {0xC0, "LEFT$("},   {0xC1, "MID$("},
        {0xC2, "RIGHT$("},  {0xC3, "STR$"},    {0xC4, "STRING$("}, {0xC5, "EOF"},     {0xC6, "AUTO"},
        {0xC7, "DELETE"},   {0xC8, "LOAD"},    {0xC9, "LIST"},    {0xCA, "NEW"},      {0xCB, "OLD"},
        {0xCC, "RENUMBER"}, {0xCD, "SAVE"},    {0xCE, "|!N"},    {0xCF, "PTR"},      {0xD0, "PAGE"},
        {0xD1, "TIME"},     {0xD2, "LOMEM"},   {0xD3, "HIMEM"},   {0xD4, "SOUND"},    {0xD5, "BPUT"},
        {0xD6, "CALL"},     {0xD7, "CHAIN"},   {0xD8, "CLEAR"},   {0xD9, "CLOSE"},    {0xDA, "CLG"},
        {0xDB, "CLS"},      {0xDC, "DATA"},    {0xDD, "DEF"},     {0xDE, "DIM"},      {0xDF, "DRAW"},
        {0xE0, "END"},      {0xE1, "ENDPROC"}, {0xE2, "ENVELOPE"}, {0xE3, "FOR"},     {0xE4, "GOSUB"},
        {0xE5, "GOTO"},     {0xE6, "GCOL"},    {0xE7, "IF"},      {0xE8, "INPUT"},    {0xE9, "LET"},
        {0xEA, "LOCAL"},    {0xEB, "MODE"},    {0xEC, "MOVE"},    {0xED, "NEXT"},     {0xEE, "ON"},
        {0xEF, "VDU"},      {0xF0, "PLOT"},    {0xF1, "PRINT"},   {0xF2, "PROC"},     {0xF3, "READ"},
        {0xF4, "REM"},      {0xF5, "REPEAT"},  {0xF6, "REPORT"},  {0xF7, "RESTORE"},  {0xF8, "RETURN"},
        {0xF9, "RUN"},      {0xFA, "STOP"},    {0xFB, "COLOUR"},  {0xFC, "TRACE"},    {0xFD, "UNTIL"},
        {0xFE, "WIDTH"},    {0xFF, "OSCLI"},
    };
    ASSERT_EQ(std::size(cases), 127u);  // every token but the line-number token
    for (const Case& c : cases) {
        // The x shows that one byte gives one keyword with no space added, and that listing goes
        // on correctly after it.
        const BasicListing listing = List(BasicProgram({BasicLine(10, {c.token, "x"})}));
        EXPECT_EQ(listing.Text, "   10" + std::string(c.keyword) + "x\n") << std::hex << int{c.token};
        EXPECT_TRUE(listing.Whole);
    }
}

TEST(BasicListing, LineNumberTokenDecodesItsThreeBytes) {
    struct Case {
        Bytes encoded;
        unsigned number;
    };
    // The first byte, exclusive-ored with 0x54, holds the top two bits of both halves of the
    // number; the other two bytes hold the low six bits of each, plus 0x40. For 100, 0x44 gives
    // 0x10, which shifted left by two is 0x40, and 0x64 gives 0x24, together 0x64. No encoded byte
    // can then be mistaken for a carriage return. The last two rows set the high half's top bits
    // as well.
    const Case cases[] = {
        {{0x54, 0x40, 0x40}, 0},     {{0x54, 0x4A, 0x40}, 10},    {{0x44, 0x64, 0x40}, 100},
        {{0x54, 0x40, 0x41}, 256},   {{0x64, 0x68, 0x43}, 1000},  {{0x54, 0x79, 0x70}, 12345},
        {{0x60, 0x40, 0x40}, 16576}, {{0x60, 0x7F, 0x7F}, 32767},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nelkor::DecodeLineNumber(c.encoded[0], c.encoded[1], c.encoded[2]), c.number);
        // The fixture's encoder is held to the same table, since tests here and elsewhere build
        // their programs with it.
        EXPECT_EQ(fixtures::LineNumber(static_cast<std::uint16_t>(c.number)).Content,
                  (Bytes{0x8D, c.encoded[0], c.encoded[1], c.encoded[2]}));
        // A second number in the same line shows that listing resumes right after the three bytes
        // of the first. The space before 7 is stored in the line; GOTO, without one, gets none.
        const BasicListing listing = List(BasicProgram({BasicLine(20, {0xE5, LineNumber(
                                                                                  static_cast<std::uint16_t>(c.number)),
                                                                       ":", 0xE4, " ", LineNumber(7)})}));
        EXPECT_EQ(listing.Text, "   20GOTO" + std::to_string(c.number) + ":GOSUB 7\n");
    }
}

// Tokens stay bytes inside quotes and after REM or DATA; bytes that are not
// printable show in their | forms, a '|' as itself.
TEST(BasicListing, QuotesRemAndDataKeepTheirBytes) {
    struct Case {
        Bytes program;
        const char* listing;
    };
    const Case cases[] = {
        {BasicProgram({BasicLine(10, {0xF1, " \"", 0xF1, "\";", 0xF1})}), "   10PRINT \"|!q\";PRINT\n"},
        {BasicProgram({BasicLine(10, {"\"", LineNumber(10), "\"", LineNumber(10)})}), "   10\"|!|MTJ@\"10\n"},
        {BasicProgram({BasicLine(10, {0xF4, " ", 0xF1, "\"", 0xF1, LineNumber(10)})}), "   10REM |!q\"|!q|!|MTJ@\n"},
        {BasicProgram({BasicLine(10, {0xDC, " 1,\"", 0xF1, "\",", 0xF1})}), "   10DATA 1,\"|!q\",|!q\n"},
        {BasicProgram({BasicLine(10, {0xF1, "\"A"}), BasicLine(20, {0xF1})}), "   10PRINT\"A\n   20PRINT\n"},
        {BasicProgram({BasicLine(10, {0xF4, "x"}), BasicLine(20, {0xF1})}), "   10REMx\n   20PRINT\n"},
        {BasicProgram({BasicLine(10, {"\"", std::uint8_t{0x07}, std::uint8_t{0x7F}, std::uint8_t{0xA0}, "\""})}),
         "   10\"|G|?|! \"\n"},
        {BasicProgram({BasicLine(10, {"*KEY0 \"MODE7|M\""})}), "   10*KEY0 \"MODE7|M\"\n"},
        {BasicProgram({BasicLine(10, {}), BasicLine(32767, {"  ", 0xE9, " A=1"})}), "   10\n32767  LET A=1\n"},
        {BasicProgram({BasicLine(10, {0xD0, "=", 0x90, "+", 0xCF, 0x8F})}), "   10PAGE=PAGE+PTRPTR\n"},
        {BasicProgram({}), ""},
    };
    for (const Case& c : cases) {
        const BasicListing listing = List(c.program);
        EXPECT_EQ(listing.Text, c.listing);
        EXPECT_TRUE(listing.Whole) << c.listing;
    }
}

TEST(BasicListing, FaultsEndTheListingWithWhereAndWhy) {
    struct Case {
        Bytes program;
        std::string listing;
        // False for faults only: bytes after the end marker are reported, but the program itself
        // is still whole.
        bool whole;
    };
    const std::string line10 = "   10PRINT\n";
    const Case cases[] = {
        {{}, "", true},  // no bytes: the empty program, which the machine lists as nothing
        {{0x41, 0x0D, 0xFF}, "Bad program at offset &0: a line should begin with a carriage return (&0D), not &41\n",
         false},
        {{0x0D}, "Bad program at offset &0: the file ends before the program's end marker\n", false},
        {{0x0D, 0x00, 0x0A}, "Bad program at offset &0: the file ends inside a line's header\n", false},
        {{0x0D, 0x00, 0x0A, 0x03, 0x0D, 0xFF},
         "Bad program at offset &0: line 10 has length 3, less than its own four header bytes\n", false},
        {{0x0D, 0x80, 0x00, 0x05, 0xF1, 0x0D, 0xFF},
         "Bad program at offset &0: a line number's high byte &80 is above &7F\n", false},
        {{0x0D, 0x00, 0x0A, 0x05, 0xF1, 0x0D, 0x00, 0x14, 0x30, 0xF1, 0x0D, 0xFF},
         line10 + "Bad program at offset &5: line 20 runs past the end of the file\n", false},
        {{0x0D, 0x00, 0x0A, 0x05, 0xF1}, line10 + "Bad program at offset &5: the file ends before the program's end marker\n",
         false},
        {{0x0D, 0x00, 0x0A, 0x05, 0xF1, 0x41},
         line10 + "Bad program at offset &5: a line should begin with a carriage return (&0D), not &41\n", false},
        {{0x0D, 0x00, 0x0A, 0x07, 0xF1, 0x0D, 0xF1, 0x0D, 0xFF},
         line10 + "Bad program at offset &5: a carriage return inside line 10\n", false},
        {{0x0D, 0x00, 0x0A, 0x08, 0xF1, 0x8D, 0x54, 0x4A, 0x0D, 0xFF},
         line10 + "Bad program at offset &5: a line-number token cut short in line 10\n", false},
        {{0x0D, 0x00, 0x0A, 0x05, 0xF1, 0x0D, 0xFF, 0x00, 0x19}, line10 + "2 bytes follow the end of the program\n", true},
        {{0x0D, 0xFF, 0x2A}, "1 byte follows the end of the program\n", true},
    };
    for (const Case& c : cases) {
        // The text is compared in full, so the wording of each message is fixed here, hexadecimal
        // offsets and singular "byte" included.
        const BasicListing listing = List(c.program);
        EXPECT_EQ(listing.Text, c.listing);
        EXPECT_EQ(listing.Whole, c.whole) << c.listing;
    }
}

TEST(BasicListing, RealSizedProgramListsWhole) {
    const BasicListing listing = List(fixtures::RealSizedBasicProgram());
    EXPECT_EQ(listing.Text, fixtures::RealSizedBasicListing());
    EXPECT_TRUE(listing.Whole);
}

// Cut short anywhere, a program lists the lines that it holds whole, then
// the fault; no cut reads past the bytes it has.
TEST(BasicListing, ProgramCutShortAtEveryByteListsTheLinesBeforeTheCut) {
    const Bytes program = fixtures::RealSizedBasicProgram();
    std::vector<std::size_t> lineEnds;  // offset of each line's end, in listing order
    // Steps from line to line by the length byte, which counts the header too, until 0xFF stands
    // in place of a number's high byte. Nothing checks the bounds, so the fixture has to be well
    // formed.
    for (std::size_t pos = 0; program[pos + 1] != 0xFF; pos += program[pos + 3]) lineEnds.push_back(pos + program[pos + 3]);
    const std::string whole = fixtures::RealSizedBasicListing();

    // No bytes at all count as an empty program and not as a fault, so the loop starts with a cut
    // of 1.
    EXPECT_EQ(List({}).Text, "");
    for (std::size_t cut = 1; cut < program.size(); ++cut) {
        const BasicListing listing = List(Bytes(program.begin(), program.begin() + cut));
        // A line is held when its end is at or before the cut. A cut exactly at a line's end keeps
        // that line, and the fault is then the missing end marker.
        std::size_t linesHeld = 0;
        while (linesHeld < lineEnds.size() && lineEnds[linesHeld] <= cut) ++linesHeld;
        // Each program line gives one line of text, so going past that many newlines finds where
        // the fault message should begin. With no line held it stays 0 and the message is the
        // whole text.
        std::size_t expectedEnd = 0;
        for (std::size_t line = 0; line < linesHeld; ++line) expectedEnd = whole.find('\n', expectedEnd) + 1;

        EXPECT_FALSE(listing.Whole) << cut;
        EXPECT_EQ(listing.Text.substr(0, expectedEnd), whole.substr(0, expectedEnd)) << cut;
        // 22 is the length of the quoted text; the offset and reason after it vary with the cut.
        EXPECT_EQ(listing.Text.compare(expectedEnd, 22, "Bad program at offset "), 0) << cut << listing.Text;
        // The first newline from here on is also the last character, so exactly one message
        // follows the lines.
        EXPECT_EQ(listing.Text.find('\n', expectedEnd), listing.Text.size() - 1) << cut;
    }
}

}  // namespace
