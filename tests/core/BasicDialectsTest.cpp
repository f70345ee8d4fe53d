// The dialects' token tables, the machine's own LIST bytes, LISTO, the
// charsets of a listing, and the cross-reference tables.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "BasicProgram.h"
#include "containers/ByteSource.h"
#include "views/BasicCrossReference.h"
#include "views/BasicListing.h"

namespace {

using fixtures::BasicLine;
using fixtures::BasicProgram;
using fixtures::Bytes;
using fixtures::LineNumber;
using fixtures::Z80BasicLine;
using fixtures::Z80BasicProgram;
using nelkor::BasicDialect;
using nelkor::Charset;
using nelkor::ListingForm;
using nelkor::ListingOptions;

// Options left out of the braces take their defaults, which the tests below rely on: the readable
// form, LISTO 0 and the machine's charset. The Whole flag is dropped here, so tests that need it
// call ListBasic themselves.
std::string List(const Bytes& program, ListingOptions options) { return nelkor::ListBasic(program, options).Text; }

// Every keyword of BASIC II in token order from 0x80, 0x8D (the line-number
// token) and 0xCE (none) left out.
constexpr std::string_view Basic2Words =
    "AND DIV EOR MOD OR ERROR LINE OFF STEP SPC TAB( ELSE THEN OPENIN PTR PAGE TIME LOMEM HIMEM ABS ACS ADVAL ASC "
    "ASN ATN BGET COS COUNT DEG ERL ERR EVAL EXP EXT FALSE FN GET INKEY INSTR( INT LEN LN LOG NOT OPENUP OPENOUT PI "
    "POINT( POS RAD RND SGN SIN SQR TAN TO TRUE USR VAL VPOS CHR$ GET$ INKEY$ LEFT$( MID$( RIGHT$( STR$ STRING$( EOF "
    "AUTO DELETE LOAD LIST NEW OLD RENUMBER SAVE PTR PAGE TIME LOMEM HIMEM SOUND BPUT CALL CHAIN CLEAR CLOSE CLG CLS "
    "DATA DEF DIM DRAW END ENDPROC ENVELOPE FOR GOSUB GOTO GCOL IF INPUT LET LOCAL MODE MOVE NEXT ON VDU PLOT PRINT "
    "PROC READ REM REPEAT REPORT RESTORE RETURN RUN STOP COLOUR TRACE UNTIL WIDTH OSCLI";

// Each dialect's listing of every single-byte token, one a line (line
// number = token), against BASIC II's words with the dialect's own in their
// places; a token without a word shows in its | form.
TEST(BasicDialects, EveryTokenOfEachDialectListsAsItsWord) {
    std::vector<std::string> basic2;
    std::istringstream words{std::string(Basic2Words)};
    for (std::string word; words >> word;) basic2.push_back(word);
    // 128 tokens from 0x80 to 0xFF, less the two left out. A word lost from the string or split in
    // two would shift every later expectation, so the test stops here.
    ASSERT_EQ(basic2.size(), 126u);
    struct Word {
        std::uint8_t token;
        const char* word;
    };
    struct Case {
        BasicDialect dialect;
        std::vector<Word> own;
    };
    // The | form of a byte with bit 7 set is |! followed by the form of the byte less 0x80. So
    // 0xCE gives |!N, 0x8E gives |!|N because 0x0E is a control code, and 0xFF gives |!|? because
    // 0x7F is |?.
    const Case cases[] = {
        {BasicDialect::Basic1, {{0x8E, "|!|N"}, {0xAD, "OPENIN"}, {0xCE, "|!N"}, {0xFF, "|!|?"}}},
        {BasicDialect::Basic2, {{0xCE, "|!N"}}},
        {BasicDialect::Basic3, {{0xCE, "|!N"}, {0xFB, "COLOR"}}},
        {BasicDialect::Basic4, {{0xCE, "EDIT"}}},
        {BasicDialect::Basic5,
         {{0xC6, "|!F"}, {0xC7, "|!G"}, {0xC8, "|!H"}, {0xC9, "WHEN"}, {0xCA, "OF"}, {0xCB, "ENDCASE"}, {0xCC, "ELSE"},
          {0xCD, "ENDIF"}, {0xCE, "ENDWHILE"}}},
        {BasicDialect::Z80, {{0xCE, "PUT"}}},
    };
    for (const Case& c : cases) {
        Bytes program;
        std::string expected;
        std::size_t next = 0;
        for (unsigned token = 0x80; token <= 0xFF; ++token) {
            // The line-number token needs three bytes after it, so alone on a line it would be a
            // fault and not a word.
            if (token == 0x8D) continue;
            // 0xCE takes no word from the list, which keeps the later tokens in step. Every
            // dialect therefore has its own row for 0xCE, or its expected text would be empty
            // there.
            std::string word = token == 0xCE ? "" : basic2[next++];
            for (const Word& own : c.own) {
                if (own.token == token) word = own.word;
            }
            const Bytes line = c.dialect == BasicDialect::Z80
                                   ? Z80BasicLine(static_cast<std::uint16_t>(token), {static_cast<std::uint8_t>(token)})
                                   : BasicLine(static_cast<std::uint16_t>(token), {static_cast<std::uint8_t>(token)});
            program.insert(program.end(), line.begin(), line.end());
            expected += "  " + std::to_string(token) + word + "\n";
        }
        // The end marker differs with the line format: a zero length byte and 0xFF 0xFF for Z80, a
        // carriage return and 0xFF for the others.
        const Bytes end = c.dialect == BasicDialect::Z80 ? Bytes{0x00, 0xFF, 0xFF} : Bytes{0x0D, 0xFF};
        program.insert(program.end(), end.begin(), end.end());
        EXPECT_EQ(List(program, {c.dialect}), expected) << nelkor::DialectName(c.dialect);
    }
}

TEST(BasicDialects, BasicFiveHasTwoByteKeywordsAndOtherwise) {
    struct Case {
        std::uint8_t prefix;
        std::string_view words;  // from second byte 0x8E on
    };
    const Case cases[] = {
        {0xC6, "SUM BEAT"},
        {0xC7, "APPEND AUTO CRUNCH DELETE EDIT HELP LIST LOAD LVAR NEW OLD RENUMBER SAVE TEXTLOAD TEXTSAVE TWIN TWINO "
               "INSTALL"},
        {0xC8, "CASE CIRCLE FILL ORIGIN POINT RECTANGLE SWAP WHILE WAIT MOUSE QUIT SYS INSTALL LIBRARY TINT ELLIPSE "
               "BEATS TEMPO VOICES VOICE STEREO OVERLAY MANDEL PRIVATE EXIT"},
    };
    for (const Case& c : cases) {
        std::istringstream words{std::string(c.words)};
        std::uint8_t second = 0x8E;
        for (std::string word; words >> word; ++second) {
            // The x after the pair shows that the keyword takes exactly two bytes and that no
            // space is added.
            EXPECT_EQ(List(BasicProgram({BasicLine(10, {c.prefix, second, "x"})}), {BasicDialect::Basic5}),
                      "   10" + word + "x\n");
        }
        // A prefix before a byte with no word, or at the end of the line,
        // shows in its | form and the next byte as itself.
        EXPECT_EQ(List(BasicProgram({BasicLine(10, {c.prefix, second, "x"})}), {BasicDialect::Basic5}),
                  "   10|!" + std::string(1, static_cast<char>(c.prefix - 0x80)) +
                      std::string(nelkor::BasicKeyword(BasicDialect::Basic5, second)) + "x\n");
        // Here the prefix is the last byte of its line, so the lookup for a second byte has to
        // stop at the line's end and not take the carriage return that follows.
        EXPECT_EQ(List(BasicProgram({BasicLine(10, {"A", c.prefix})}), {BasicDialect::Basic5}),
                  "   10A|!" + std::string(1, static_cast<char>(c.prefix - 0x80)) + "\n");
    }
    // 0x7F is a keyword to BASIC V only outside quotes; inside a string, and in BASIC II anywhere,
    // it is an unprintable byte.
    EXPECT_EQ(List(BasicProgram({BasicLine(10, {0x7F, " \"", 0x7F, "\""})}), {BasicDialect::Basic5}),
              "   10OTHERWISE \"|?\"\n");
    EXPECT_EQ(List(BasicProgram({BasicLine(10, {0x7F})}), {BasicDialect::Basic2}), "   10|?\n");
}

TEST(BasicDialects, ZEightyProgramsListExactlyAndEndCleanlyWhereverCut) {
    // A Z80 line starts with its length, then the number low byte first, and ends with a carriage
    // return. The end is known by a zero length and not by the number, so 65535 is a line number
    // like any other here.
    const Bytes program = Z80BasicProgram({
        Z80BasicLine(10, {0xDB}),
        Z80BasicLine(300, {0xE3, " I=1 ", 0xB8, " 3:", 0xCE, "#1,I:", 0xED}),
        Z80BasicLine(65535, {0xE5, LineNumber(10)}),
    });
    const std::string listing = "   10CLS\n  300FOR I=1 TO 3:PUT#1,I:NEXT\n65535GOTO10\n";
    EXPECT_EQ(List(program, {BasicDialect::Z80}), listing);
    EXPECT_EQ(List(Z80BasicProgram({}), {BasicDialect::Z80}), "");

    // Each cut loses at least the last byte of the end marker, so none of these programs can be
    // whole.
    for (std::size_t cut = 1; cut < program.size(); ++cut) {
        const nelkor::BasicListing cutShort = nelkor::ListBasic(Bytes(program.begin(), program.begin() + cut), {BasicDialect::Z80});
        EXPECT_FALSE(cutShort.Whole) << cut;
        const std::size_t bad = cutShort.Text.find("Bad program at offset &");
        ASSERT_NE(bad, std::string::npos) << cut;
        // What stands before the fault has to be the start of the full listing, and the fault has
        // to be the last line, with its newline as the final character.
        EXPECT_EQ(cutShort.Text.compare(0, bad, listing, 0, bad), 0) << cut;
        EXPECT_EQ(cutShort.Text.find('\n', bad), cutShort.Text.size() - 1) << cut;
    }
    // Length 5 puts the line's last byte at offset 4, where 0x41 stands in place of the carriage
    // return.
    const Bytes unended{0x05, 0x0A, 0x00, 0xDB, 0x41, 0x00, 0xFF, 0xFF};
    EXPECT_EQ(List(unended, {BasicDialect::Z80}),
              "Bad program at offset &4: line 10 does not end with a carriage return (&0D)\n");
}

// The machine's LIST sends every byte of a string as it is, expands a token
// byte wherever it stands outside a string (in REM and DATA too), and ends
// each line with OSNEWL's line feed and carriage return. Worked out from the
// machine's LIST as its line format and its keyword table describe it.
TEST(BasicDialects, BytesFormIsWhatTheMachinePrints) {
    const Bytes program = BasicProgram({
        BasicLine(10, {0xF1, " \"", std::uint8_t{0x81}, "Red", std::uint8_t{0x9D}, "|\";"}),
        BasicLine(20, {0xF4, " ", 0xF1, "x", std::uint8_t{0x07}, "`"}),
        BasicLine(30, {0xDC, " \"", 0xE5, "\",", LineNumber(100), std::uint8_t{0x1B}}),
        BasicLine(40, {0xEF, " 7:", std::uint8_t{0x7F}}),
    });
    const std::string bytes =
        "   10PRINT \"\x81Red\x9D|\";\n\r"
        "   20REM PRINTx\x07`\n\r"
        "   30DATA \"\xE5\",100\x1B\n\r"
        "   40VDU 7:\x7F\n\r";
    EXPECT_EQ(List(program, {BasicDialect::Basic2, ListingForm::Bytes}), bytes);
    const std::string readable =
        "   10PRINT \"|!|ARed|!|]|\";\n"
        "   20REM |!qx|G\xC2\xA3\n"
        "   30DATA \"|!e\",|!|MDd@|[\n"
        "   40VDU 7:|?\n";
    EXPECT_EQ(List(program, {BasicDialect::Basic2, ListingForm::Readable}), readable);

    // A fault ends the bytes with nothing of ours; trailing bytes add nothing.
    Bytes cut = program;
    cut.resize(cut.size() - 3);
    const std::string cutBytes = List(cut, {BasicDialect::Basic2, ListingForm::Bytes});
    EXPECT_EQ(cutBytes, bytes.substr(0, bytes.find("   40")));
    Bytes trailing = program;
    // The readable form reports trailing bytes in a line of its own; here that would mix our words
    // with the machine's output.
    trailing.push_back(0x00);
    EXPECT_EQ(List(trailing, {BasicDialect::Basic2, ListingForm::Bytes}), bytes);
}

TEST(BasicDialects, ListoSpacesAndIndents) {
    const Bytes program = BasicProgram({
        BasicLine(10, {0xE3, " I=1 ", 0xB8, " 2"}),
        BasicLine(20, {0xF5}),
        BasicLine(30, {0xF1, " I"}),
        BasicLine(40, {0xFD, " ", 0xB9}),
        BasicLine(50, {"  ", 0xED}),
        BasicLine(60, {0xED}),  // one NEXT too many: the level stays 0
        BasicLine(70, {0xE0}),
    });
    struct Case {
        unsigned listo;
        std::string listing;
    };
    const Case cases[] = {
        {0, "   10FOR I=1 TO 2\n   20REPEAT\n   30PRINT I\n   40UNTIL TRUE\n   50  NEXT\n   60NEXT\n   70END\n"},
        {1, "   10 FOR I=1 TO 2\n   20 REPEAT\n   30 PRINT I\n   40 UNTIL TRUE\n   50   NEXT\n   60 NEXT\n   70 END\n"},
        {2, "   10FOR I=1 TO 2\n   20  REPEAT\n   30  PRINT I\n   40  UNTIL TRUE\n   50  NEXT\n   60NEXT\n   70END\n"},
        {4, "   10FOR I=1 TO 2\n   20REPEAT\n   30  PRINT I\n   40UNTIL TRUE\n   50  NEXT\n   60NEXT\n   70END\n"},
        {7,
         "   10 FOR I=1 TO 2\n   20   REPEAT\n   30     PRINT I\n   40   UNTIL TRUE\n   50   NEXT\n   60 NEXT\n"
         "   70 END\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(List(program, {BasicDialect::Basic2, ListingForm::Readable, c.listo}), c.listing) << c.listo;
    }
    EXPECT_EQ(List(program, {BasicDialect::Basic2, ListingForm::Bytes, 3}),
              "   10 FOR I=1 TO 2\n\r   20   REPEAT\n\r   30   PRINT I\n\r   40   UNTIL TRUE\n\r   50   NEXT\n\r"
              "   60 NEXT\n\r   70 END\n\r");
}

// The machine's characters: 0x60 is '£'; MODE 7 draws a listed line as its
// row does, with mosaics after a graphics code.
TEST(BasicDialects, ListingsShowTheMachinesCharacters) {
    const Bytes program = BasicProgram({
        BasicLine(10, {0xF1, " \"`#_[\""}),
        BasicLine(20, {0xF1, " \"", std::uint8_t{0x91}, "5j", std::uint8_t{0x81}, "A\""}),
    });
    struct Case {
        Charset charset;
        std::string listing;
    };
    // In MODE 7 a control code fills one cell and shows as a space. After graphics code 0x91, '5'
    // (0x35) lights the three left blocks of its cell and 'j' (0x6A) the three right ones, giving
    // the two half blocks; 0x81 turns back to text, so A stays a letter. Outside graphics, '_' and
    // '[' become a bar and a left arrow.
    const Case cases[] = {
        {Charset::Machine, "   10PRINT \"\xC2\xA3#_[\"\n   20PRINT \"|!|Q5j|!|AA\"\n"},
        {Charset::Ascii, "   10PRINT \"`#_[\"\n   20PRINT \"|!|Q5j|!|AA\"\n"},
        {Charset::Mode7,
         "   10PRINT \"\xC2\xA3#\xE2\x80\x95\xE2\x86\x90\"\n   20PRINT \" \xE2\x96\x8C\xE2\x96\x90 A\"\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(List(program, {BasicDialect::Basic2, ListingForm::Readable, 0, c.charset}), c.listing);
    }
}

TEST(BasicDialects, CrossReferencesOfLineNumbersAndVariables) {
    // Most of this program is there to be left out: words in quotes, the digits of &FF, the E of
    // 1E5, the argument of a star command, all that follows REM, and assembler mnemonics. The TO
    // token with P after it is how TOP is stored, so no variable P is expected.
    const Bytes program = BasicProgram({
        BasicLine(10, {0xE5, LineNumber(30)}),
        BasicLine(20, {0xE4, LineNumber(40), ":", 0xE5, LineNumber(30)}),
        BasicLine(30, {"A%=B$+\"x y\":", 0xF2, "draw(1):X=&FF+1E5:top=", 0xB8, "P"}),
        BasicLine(40, {0xDE, " arr(3):", 0xA4, "max(2):*FX 200,x"}),
        BasicLine(50, {0xE5, LineNumber(10), ":", 0xF4, " C D:", 0xE5, LineNumber(20)}),
        BasicLine(60, {0xF7, " ", LineNumber(999), ":[LDA #0:]:`x=@%"}),
    });
    const nelkor::SharedBytes source = nelkor::BytesInMemory(program);
    const nelkor::CrossReferences references = nelkor::CrossReference(*source, BasicDialect::Basic2, Charset::Machine);
    EXPECT_EQ(references.LineReferences,
              "   10  GOTO in 50\n"
              "   30  GOTO in 10, 20\n"
              "   40  GOSUB in 20\n"
              "  999  RESTORE in 60 (no such line)\n");
    // Names sort by the program's bytes and not by what is shown: the pound sign is 0x60, so it
    // falls between X and arr. An array keeps its bracket, while FN and PROC names do not.
    EXPECT_EQ(references.Variables,
              "@%        60\n"
              "A%        30\n"
              "B$        30\n"
              "FNmax     40\n"
              "PROCdraw  30\n"
              "X         30\n"
              "\xC2\xA3x        60\n"
              "arr(      40\n"
              "top       30\n");
    EXPECT_FALSE(references.Fault);

    Bytes cut = program;
    cut.resize(cut.size() - 4);
    const nelkor::CrossReferences cutShort =
        nelkor::CrossReference(*nelkor::BytesInMemory(cut), BasicDialect::Basic2, Charset::Machine);
    ASSERT_TRUE(cutShort.Fault);
    EXPECT_EQ(cutShort.LineReferences, "   10  GOTO in 50\n   30  GOTO in 10, 20\n   40  GOSUB in 20\n");
}

}  // namespace
