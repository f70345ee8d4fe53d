// nelkor-disk show: each view of a file on standard output, which view auto
// picked on standard error, files cut short by the image, and refusals.
#include <gtest/gtest.h>

#include "BasicProgram.h"
#include "ImageBuilder.h"
#include "LayoutImages.h"
#include "ProgramRun.h"

namespace {

using clitest::ProgramRun;
using clitest::RunNelkorDisk;
using fixtures::Bytes;

// Covers each line-end form: a lone carriage return, a CR LF pair that must count as one line end,
// and a last line with no end, which still gets a line feed in TextShown. The '|' comes out
// doubled and 0x07 as |G (7 + 0x40 is 'G'), so "World" is followed by three bars in a row.
const Bytes Text{'H', 'e', 'l', 'l', 'o', '\r', 'W', 'o', 'r', 'l', 'd', '|', 0x07, '\r', '\n', 'e', 'n', 'd'};
constexpr const char* TextShown = "Hello\nWorld|||G\nend\n";
// Bytes that tell the character forms apart. Shown as text, 0xA9 is |! and then ')' (0xA9 - 0x80 =
// 0x29), 0x8D is |! and then |M, 0x00 is |@, and 0x60 is a pound sign unless the charset is ascii.
const Bytes Code{0xA9, 0x41, 0x20, 0xEE, 0xFF, 0x60, 0x00, 0x8D};

// The program less its end marker and the last line's last byte.
Bytes CutProgram() {
    Bytes program = fixtures::RealSizedBasicProgram();
    // Two of the three bytes are the end marker. The third leaves the last line one byte shorter
    // than its own length byte says, so the fault lies in that line and those before it can still
    // be listed.
    program.resize(program.size() - 3);
    return program;
}

// A DFS disk: the real-sized BASIC program, the text, the code, the cut
// program, and text whose data runs past the image's end, the image
// holding its first 0x40 bytes.
constexpr std::uint32_t LastSector = 30;
constexpr std::size_t PastEndHeld = 0x40;
// Three sectors by the catalogue, against the quarter of a sector that PastEndHeld leaves in a cut
// image.
constexpr std::uint32_t PastEndLength = 0x300;

// The last number of each entry is its start sector, and the Put calls below must use the same
// ones. PROG has sectors 2 to 9, so the program may grow to 2048 bytes before TEXT at sector 10
// would overwrite it; CUT likewise has 12 to 29. LONG comes last so that an image cut inside it
// leaves the other files whole.
Bytes DfsDisk() {
    const Bytes program = fixtures::RealSizedBasicProgram();
    Bytes image = fixtures::DfsImage("SHOW", {{"PROG", '$', false, 0xFF1900, 0xFF8023, static_cast<std::uint32_t>(program.size()), 2},
                                              {"TEXT", 'T', false, 0, 0, static_cast<std::uint32_t>(Text.size()), 10},
                                              {"CODE", '$', true, 0x2000, 0x2000, static_cast<std::uint32_t>(Code.size()), 11},
                                              {"CUT", '$', false, 0x1900, 0x8023, static_cast<std::uint32_t>(CutProgram().size()), 12},
                                              {"LONG", '$', false, 0, 0, PastEndLength, LastSector}});
    fixtures::Put(image, 2 * 256, program);
    fixtures::Put(image, 10 * 256, Text);
    fixtures::Put(image, 11 * 256, Code);
    fixtures::Put(image, 12 * 256, CutProgram());
    Bytes longText(PastEndHeld);
    // Every sixteenth byte is a carriage return, so the 64 bytes make four lines of
    // "abcdefghijklmno".
    for (std::size_t i = 0; i < longText.size(); ++i) longText[i] = static_cast<std::uint8_t>(i % 16 == 15 ? '\r' : 'a' + i % 16);
    fixtures::Put(image, LastSector * 256, longText);
    return image;
}

// googletest builds a new fixture object for each test, so each has its own scratch folder and
// several can use the name disk.ssd.
class Show : public testing::Test {
protected:
    // Returns the path in the form handed to the program, since the expected messages repeat it
    // character for character.
    std::string Write(const std::string& name, const Bytes& image) const {
        const std::string path = (scratch_ / name).string();
        fixtures::WriteFile(path, image);
        return path;
    }
    fixtures::ScratchFolder scratch_;
};

// One run of show: the options follow the path, and out is the whole of standard output, not a
// part of it.
struct ViewCase {
    std::string path;
    std::vector<std::string> options;
    std::string out;
    std::string pickedKind;  // auto's pick as standard error names it; empty with --as
};

TEST_F(Show, EachViewGoesToStandardOutputAndAutoSaysWhichItPicked) {
    const std::string image = Write("disk.ssd", DfsDisk());
    const std::string listing = fixtures::RealSizedBasicListing();
    // A short line is padded so that its character column stands where a full line of 16 bytes has
    // it. The character for 0x60 is a pound sign, which takes two bytes in UTF-8.
    const std::string codeHex = "00002000  A9 41 20 EE FF 60 00 8D                           |.A ..\xC2\xA3..|\n";
    const std::string basic2 =
        "BASIC II (the 6502 line format, and no keyword of BASIC V; of BASIC I to IV, which list it alike but for a "
        "word or two, II is the most common)";
    const std::vector<ViewCase> cases{
        {"$.PROG", {}, listing, basic2},
        {"$.PROG", {"--as", "auto"}, listing, basic2},
        {"$.PROG", {"--as", "basic"}, listing, ""},
        {"T.TEXT", {}, TextShown, "text"},
        {"T.TEXT", {"--as", "text"}, TextShown, ""},
        {"T.TEXT", {"--as", "basic"}, "Bad program at offset &0: a line should begin with a carriage return (&0D), not &48\n", ""},
        {"$.CODE", {}, codeHex, "hex"},
        {"$.CODE", {"--as", "hex"}, codeHex, ""},
        {"$.CODE", {"--as", "text"}, "|!)A |!n|!|?\xC2\xA3|@|!|M\n", ""},
        {"$.CODE", {"--as", "text", "--charset", "ascii"}, "|!)A |!n|!|?`|@|!|M\n", ""},
        {"$.CODE", {"--charset", "ascii"}, "00002000  A9 41 20 EE FF 60 00 8D                           |.A ..`..|\n", "hex"},
    };
    for (const ViewCase& c : cases) {
        std::vector<std::string> args{"show", image, c.path};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProgramRun run = RunNelkorDisk(args);
        // Zero holds even for the text forced to basic: the fault is then part of the view on
        // standard output, and &48 in it is the 'H' of "Hello".
        EXPECT_EQ(run.Status, 0) << c.path << run.Err;
        EXPECT_EQ(run.Out, c.out) << c.path;
        // Compares all of standard error, so a view named with --as must leave it empty. Giving
        // --as auto counts as no choice and still reports the pick.
        EXPECT_EQ(run.Err, c.pickedKind.empty() ? "" : "nelkor-disk: " + image + ": " + c.path + ": shown as " + c.pickedKind + "\n")
            << c.path;
    }
}

TEST_F(Show, HexLinesCountFromTheLoadAddressAsTheCatalogueHoldsIt) {
    const std::string image = Write("disk.ssd", DfsDisk());
    const ProgramRun run = RunNelkorDisk({"show", image, "$.PROG", "--as", "hex"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // The 34 characters are eight address digits, two spaces and eight bytes of three characters
    // each. The address keeps the 0xFF above the low 16 bits and is not widened to FFFF1900.
    EXPECT_EQ(run.Out.substr(0, 34), "00FF1900  0D 00 0A 26 F4 20 3E 20 ");
    // The leading line feed ties the match to the start of a line: the second line's address is 16
    // bytes on.
    EXPECT_NE(run.Out.find("\n00FF1910  "), std::string::npos);
}

TEST_F(Show, AProgramCutShortIsListedUpToTheFaultAndNotTakenForBasic) {
    const std::string image = Write("disk.ssd", DfsDisk());
    const ProgramRun basic = RunNelkorDisk({"show", image, "$.CUT", "--as", "basic"});
    EXPECT_EQ(basic.Status, 0) << basic.Err;  // the file is whole; the program in it is not
    const std::string listing = fixtures::RealSizedBasicListing();
    // Starting at size - 2 steps over the listing's final line feed, so the search finds the one
    // that ends the line before. For "A\nB\n" it starts at 2, finds 1, and the last line begins at
    // 2.
    const std::size_t lastLine = listing.rfind('\n', listing.size() - 2) + 1;
    EXPECT_EQ(basic.Out.substr(0, lastLine), listing.substr(0, lastLine));
    // 22 is the length of the quoted words. The offset after them is left open, so the sample
    // program can change without changing this test.
    EXPECT_EQ(basic.Out.compare(lastLine, 22, "Bad program at offset "), 0) << basic.Out.substr(lastLine);

    const ProgramRun picked = RunNelkorDisk({"show", image, "$.CUT"});
    EXPECT_EQ(picked.Status, 0);
    // Only BASIC is ruled out; whether auto falls back to text or hex is not settled here.
    EXPECT_EQ(picked.Err.find("shown as BASIC"), std::string::npos) << picked.Err;
}

TEST_F(Show, DataPastTheImageEndIsShownAsFarAsHeldThenNoted) {
    Bytes disk = DfsDisk();
    // 30 * 256 + 64 = 7744 bytes: the image now ends 64 bytes into LONG, while the catalogue still
    // gives 768.
    disk.resize(LastSector * 256 + PastEndHeld);
    const std::string image = Write("disk.ssd", disk);
    // The same note is expected of all three runs below, as the shortage does not depend on the
    // view. It ends "64 of 768 bytes".
    const std::string note = "nelkor-disk: " + image +
                             ": $.LONG: the entry's data runs past the end of the disk image; shown up to the image's end, " +
                             std::to_string(PastEndHeld) + " of " + std::to_string(PastEndLength) + " bytes\n";
    std::string shown;
    for (int line = 0; line < 4; ++line) shown += "abcdefghijklmno\n";

    const ProgramRun text = RunNelkorDisk({"show", image, "$.LONG", "--as", "text"});
    // The status is 1 although the bytes held are shown, so a script can tell a partial view from
    // a whole one.
    EXPECT_EQ(text.Status, 1);
    EXPECT_EQ(text.Out, shown);
    EXPECT_EQ(text.Err, note);

    const ProgramRun picked = RunNelkorDisk({"show", image, "$.LONG"});
    EXPECT_EQ(picked.Status, 1);
    EXPECT_EQ(picked.Out, shown);
    // The order matters: the pick is reported first and the shortage after it.
    EXPECT_EQ(picked.Err, "nelkor-disk: " + image + ": $.LONG: shown as text\n" + note);

    const ProgramRun hex = RunNelkorDisk({"show", image, "$.LONG", "--as", "hex"});
    EXPECT_EQ(hex.Status, 1);
    EXPECT_EQ(std::count(hex.Out.begin(), hex.Out.end(), '\n'), 4);  // the 0x40 bytes held, 16 a line
    EXPECT_EQ(hex.Err, note);
}

TEST_F(Show, DirectoriesAndMissingEntriesAreRefused) {
    // Sub's 0x500 bytes fill sectors 7 to 11, so Notes goes in sector 12, the last of the 13.
    Bytes adfs = fixtures::AdfsImage("$", {{"Sub", "DLR", 0, 0, 0x500, 7}, {"Notes", "WR", 0, 0, 3, 12}}, 13 * 256);
    // The 2 is the sector of the parent, here the root directory.
    fixtures::PutAdfsDirectory(adfs, 7, "Sub", 2, {});
    fixtures::Put(adfs, 12 * 256, {'o', 'k', '\r'});
    const std::string image = Write("disk.adf", adfs);

    // Shows that the image itself reads well, so the refusals below come from the paths alone.
    const ProgramRun notes = RunNelkorDisk({"show", image, "$.Notes", "--as", "text"});
    EXPECT_EQ(notes.Status, 0) << notes.Err;
    EXPECT_EQ(notes.Out, "ok\n");

    struct Refusal {
        std::string path;
        std::string reason;
    };
    // Sub is asked for without its root but reported as $.Sub, and a missing name is answered with
    // what the directory does hold.
    for (const Refusal& refusal : {Refusal{"Sub", "$.Sub is a directory, not a file"},
                                   Refusal{"$", "$ is the root directory, not a file"},
                                   Refusal{"Nothing", "no entry 'Nothing' in $, which holds: Sub, Notes"}}) {
        const ProgramRun run = RunNelkorDisk({"show", image, refusal.path});
        EXPECT_EQ(run.Status, 1) << refusal.path;
        EXPECT_EQ(run.Out, "") << refusal.path;
        EXPECT_EQ(run.Err, "nelkor-disk: " + image + ": " + refusal.reason + "\n");
    }
    // A view that does not exist is a usage error, status 2, where an entry that cannot be shown
    // gives 1. The entry named here is a good one, so only the option can be at fault.
    const ProgramRun badKind = RunNelkorDisk({"show", image, "$.Notes", "--as", "drawing"});
    EXPECT_EQ(badKind.Status, 2);
    EXPECT_EQ(badKind.Out, "");
}

// The view is made visible by its own forms; the file's name, which standard
// error repeats, reaches a terminal with its control characters as '?'.
TEST_F(Show, ATerminalSeesNoControlCharacter) {
    const std::string name = "\x1B]0;X\x07";  // retitles the window
    Bytes adfs = fixtures::AdfsImage("$", {{name, "WR", 0, 0, 12, 7}}, 8 * 256);
    // Twelve bytes, as the entry's length says. The escape inside checks the contents, apart from
    // the one in the name.
    fixtures::PutText(adfs, 7 * 256, "abcdefghi\x1Bj\r");
    const std::string image = Write("names.adf", adfs);

    const std::optional<ProgramRun> run = clitest::RunNelkorDiskOnTerminal({"show", image, name});
    if (!run) GTEST_SKIP() << "this host gives a test no terminal of its own to read back";
    EXPECT_EQ(run->Status, 0);
    // The terminal receives standard error and standard output together, so Out holds the pick and
    // then the view. The same escape byte is '?' in the name but |[ in the contents (0x1B + 0x40
    // is '['). Line ends read back as CR LF.
    EXPECT_EQ(run->Out, "nelkor-disk: " + image + ": $.?]0;X?: shown as text\r\nabcdefghi|[j\r\n");
}

TEST_F(Show, DriveTwoOfADoubleSidedDiskIsReadByOptionOrByPath) {
    // The two sides put NOTE at different sectors and with different lengths, so one side's
    // catalogue used with the other side's data would not give the expected word.
    Bytes side0 = fixtures::DfsImage("ZERO", {{"NOTE", '$', false, 0, 0, 5, 2}}, 3 * 256);
    Bytes side1 = fixtures::DfsImage("ONE", {{"NOTE", '$', false, 0, 0, 4, 3}}, 4 * 256);
    fixtures::Put(side0, 2 * 256, {'z', 'e', 'r', 'o', '\r'});
    fixtures::Put(side1, 3 * 256, {'o', 'n', 'e', '\r'});
    const std::string image = Write("disk.dsd", fixtures::InterleaveDfs(side0, side1));

    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // With no drive given, drive 0 is read. In the last case path and option disagree, and the
    // drive in the path wins.
    for (const Case& c : {Case{{"$.NOTE"}, "zero\n"}, Case{{"$.NOTE", "--drive", "0"}, "zero\n"},
                          Case{{"$.NOTE", "--drive", "2"}, "one\n"}, Case{{":2.$.NOTE"}, "one\n"},
                          Case{{":0.$.NOTE", "--drive", "2"}, "zero\n"}}) {
        std::vector<std::string> args{"show", image, "--as", "text"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramRun run = RunNelkorDisk(args);
        EXPECT_EQ(run.Status, 0) << c.args.front() << run.Err;
        EXPECT_EQ(run.Out, c.out) << c.args.front();
    }
}

// A disk holding the one program, the empty program, a file of no bytes, a
// Z80/x86 program and a BASIC V one.
Bytes FormsDisk() {
    using fixtures::BasicLine;
    using fixtures::LineNumber;
    // The 0x81 stands inside quotes, where it is a character and not a keyword, so the listing
    // must show it as |!|A. The two LineNumber targets, 40 and 10, are what --line-refs has to
    // find.
    const Bytes program = fixtures::BasicProgram({
        BasicLine(10, {0xE3, " I=1 ", 0xB8, " 3"}),
        BasicLine(20, {0xF1, " \"", std::uint8_t{0x81}, "Hi\";I:", 0xE4, LineNumber(40)}),
        BasicLine(30, {0xED, ":", 0xE5, LineNumber(10)}),
        BasicLine(40, {0xF8}),
    });
    // The first line is five bytes long: length, two of line number, one keyword and the carriage
    // return. That 5 is the byte the --dialect 2 case complains of.
    const Bytes z80 = fixtures::Z80BasicProgram({fixtures::Z80BasicLine(10, {0xDB}), fixtures::Z80BasicLine(20, {0xCE, "#1,A"})});
    // The same bytes read differently by dialect: 0xC8 0x95 is WHILE in BASIC V but LOAD and ACS
    // before it, and 0xCE is ENDWHILE in V, EDIT in IV and no keyword in I, which shows it as |!N.
    const Bytes basic5 = fixtures::BasicProgram({BasicLine(10, {0xC8, 0x95, " A<1"}), BasicLine(20, {0xCE})});
    const Bytes empty = fixtures::BasicProgram({});
    // NONE and Z80 both start at sector 4, which is no clash because a file of no bytes takes up
    // no sector. The others must each fit in one sector.
    Bytes image = fixtures::DfsImage("FORMS", {{"PROG", '$', false, 0x1900, 0x8023, static_cast<std::uint32_t>(program.size()), 2},
                                               {"EMPTY", '$', false, 0x1900, 0x8023, static_cast<std::uint32_t>(empty.size()), 3},
                                               {"NONE", '$', false, 0x1900, 0x8023, 0, 4},
                                               {"Z80", '$', false, 0x1900, 0x8023, static_cast<std::uint32_t>(z80.size()), 4},
                                               {"V", '$', false, 0x1900, 0x8023, static_cast<std::uint32_t>(basic5.size()), 5}},
                                     6 * 256);
    fixtures::Put(image, 2 * 256, program);
    fixtures::Put(image, 3 * 256, empty);
    fixtures::Put(image, 4 * 256, z80);
    fixtures::Put(image, 5 * 256, basic5);
    return image;
}

TEST_F(Show, ProgramsInEachFormAndDialect) {
    const std::string image = Write("forms.ssd", FormsDisk());
    struct Case {
        std::vector<std::string> args;
        std::string out;
        int status = 0;
    };
    const std::vector<Case> cases{
        {{"$.PROG", "--as", "basic"}, "   10FOR I=1 TO 3\n   20PRINT \"|!|AHi\";I:GOSUB40\n   30NEXT:GOTO10\n   40RETURN\n"},
        {{"$.PROG", "--as", "basic", "--listo", "7"},
         "   10 FOR I=1 TO 3\n   20   PRINT \"|!|AHi\";I:GOSUB40\n   30 NEXT:GOTO10\n   40 RETURN\n"},
        {{"$.PROG", "--bytes"}, "   10FOR I=1 TO 3\n\r   20PRINT \"\x81Hi\";I:GOSUB40\n\r   30NEXT:GOTO10\n\r   40RETURN\n\r"},
        {{"$.PROG", "--line-refs"}, "Line references:\n   10  GOTO in 30\n   40  GOSUB in 20\n"},
        {{"$.PROG", "--variables"}, "Variables:\nI  10, 20\n"},
        {{"$.PROG", "--line-refs", "--variables"},
         "Line references:\n   10  GOTO in 30\n   40  GOSUB in 20\n\nVariables:\nI  10, 20\n"},
        {{"$.EMPTY", "--as", "basic"}, ""},
        {{"$.EMPTY", "--bytes"}, ""},
        {{"$.NONE", "--as", "basic"}, ""},
        {{"$.NONE", "--as", "basic", "--bytes"}, ""},
        {{"$.Z80", "--as", "basic"}, "   10CLS\n   20PUT#1,A\n"},
        {{"$.Z80", "--as", "basic", "--dialect", "2"},
         "Bad program at offset &0: a line should begin with a carriage return (&0D), not &5\n"},
        {{"$.V", "--as", "basic"}, "   10WHILE A<1\n   20ENDWHILE\n"},
        {{"$.V", "--as", "basic", "--dialect", "4"}, "   10LOADACS A<1\n   20EDIT\n"},
        {{"$.V", "--as", "basic", "--dialect", "1"}, "   10LOADACS A<1\n   20|!N\n"},
        {{"$.PROG", "--as", "hex", "--bytes"}, "", 2},
        {{"$.PROG", "--as", "text", "--line-refs"}, "", 2},
        {{"$.PROG", "--listo", "8"}, "", 2},
        {{"$.PROG", "--dialect", "6"}, "", 2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"show", image};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramRun run = RunNelkorDisk(args);
        // The message reads args[1], so each case needs at least two words.
        EXPECT_EQ(run.Status, c.status) << c.args[0] << " " << c.args[1] << run.Err;
        EXPECT_EQ(run.Out, c.out) << c.args[0] << " " << c.args[1];
    }
    // Without --as, the pick must also give its evidence, here the line where the WHILE was found.
    const ProgramRun picked = RunNelkorDisk({"show", image, "$.V"});
    EXPECT_EQ(picked.Err, "nelkor-disk: " + image + ": $.V: shown as BASIC V (the 6502 line format, with BASIC V's WHILE in line 10)\n");
    const ProgramRun z80 = RunNelkorDisk({"show", image, "$.Z80"});
    EXPECT_EQ(z80.Err, "nelkor-disk: " + image +
                           ": $.Z80: shown as Z80/x86 BASIC (its lines begin with their length, and it ends &00 &FF &FF)\n");
}

// A damaged program has no machine listing past its fault: --bytes and the
// tables say so on standard error and fail.
TEST_F(Show, TheMachinesFormsOfADamagedProgramFail) {
    const std::string image = Write("disk.ssd", DfsDisk());
    // --bytes needs --as basic here because auto does not take the cut program for BASIC; the two
    // table options read it as BASIC without being told.
    for (const std::vector<std::string>& form : {std::vector<std::string>{"--bytes", "--as", "basic"}, {"--line-refs"}, {"--variables"}}) {
        std::vector<std::string> args{"show", image, "$.CUT"};
        args.insert(args.end(), form.begin(), form.end());
        const ProgramRun run = RunNelkorDisk(args);
        EXPECT_EQ(run.Status, 1) << form.front();
        // rfind with position 0 can match only at the start, so this tests the beginning of the
        // message.
        EXPECT_EQ(run.Err.rfind("nelkor-disk: " + image + ": $.CUT: Bad program at offset &", 0), 0u) << run.Err;
        // One line feed means one message: no pick is reported beside the fault.
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    }
}

// Bytes as they stand reach a terminal with a line end as a line feed and
// every other control byte or top-bit byte as '?'.
TEST_F(Show, TheMachinesBytesReachATerminalMadeSafe) {
    const std::string image = Write("forms.ssd", FormsDisk());
    // Naming the view keeps the report of auto's pick out of the terminal's text, which mixes both
    // streams.
    const std::optional<ProgramRun> run = clitest::RunNelkorDiskOnTerminal({"show", image, "$.PROG", "--bytes", "--as", "basic"});
    if (!run) GTEST_SKIP() << "this host gives a test no terminal of its own to read back";
    EXPECT_EQ(run->Out, "   10FOR I=1 TO 3\r\n   20PRINT \"?Hi\";I:GOSUB40\r\n   30NEXT:GOTO10\r\n   40RETURN\r\n");
}

// The views read an entry in pieces through the disk's sector map: across
// tracks and sides of an interleaved image, and across many pieces of a
// large entry, they show exactly the bytes extract writes.
TEST_F(Show, ViewsReadTheSameBytesAsExtractWhereverTheyLie) {
    // The seven odd bytes leave the last hex line partly filled: 307207 bytes make 19200 full
    // lines and one of seven bytes.
    Bytes big = fixtures::AdfsImage("Big", {{"Big", "R", 0x2000, 0, 300 * 1024 + 7, 7}}, 7 * 256 + 300 * 1024 + 7);
    // i * 13 alone repeats every 256 bytes and would make all sectors alike. The second term moves
    // on by one every 4099 bytes, so a piece read from a distant place shows up as different.
    for (std::size_t i = 7 * 256; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>((i * 13 + i / 4099) & 0xFF);
    const std::string bigImage = Write("big.adf", big);
    const std::string lImage = Write("layouts.adl", fixtures::InterleaveAdfs(fixtures::AdfsLDisk()));
    struct Case {
        std::string image;
        std::string path;
    };
    for (const Case& c : {Case{bigImage, "Big"}, Case{lImage, "Crossing"}, Case{lImage, "Far.Last"}, Case{lImage, "Games.Elite"}}) {
        const ProgramRun extracted = RunNelkorDisk({"extract", c.image, c.path, "-o", "-"});
        ASSERT_EQ(extracted.Status, 0) << c.path << extracted.Err;
        const ProgramRun bytes = RunNelkorDisk({"show", c.image, c.path, "--as", "text", "--bytes"});
        EXPECT_EQ(bytes.Status, 0) << c.path << bytes.Err;
        // A plain comparison, as EXPECT_EQ would print both strings on failure, each over 300000
        // bytes for Big.
        EXPECT_TRUE(bytes.Out == extracted.Out) << c.path;

        const ProgramRun hex = RunNelkorDisk({"show", c.image, c.path, "--as", "hex"});
        // Rounds up, so a partial last line counts. The entry must not be empty, or lines - 1
        // below would wrap round.
        const std::size_t lines = (extracted.Out.size() + 15) / 16;
        ASSERT_EQ(static_cast<std::size_t>(std::count(hex.Out.begin(), hex.Out.end(), '\n')), lines) << c.path;
        for (const std::size_t line : {std::size_t{0}, lines / 2, lines - 1}) {
            // Finds the line by counting line feeds. A multiplication would not do, because a
            // pound sign in the character column makes a line one byte longer.
            const std::size_t at = line == 0 ? 0 : [&] {
                std::size_t pos = 0;
                for (std::size_t k = 0; k < line; ++k) pos = hex.Out.find('\n', pos) + 1;
                return pos;
            }();
            char expected[8];
            // The cast keeps a byte such as 0xA9 from being sign-extended, where char is signed,
            // and printed as FFFFFFA9.
            std::snprintf(expected, sizeof expected, "%02X", static_cast<unsigned char>(extracted.Out[line * 16]));
            // The first byte's two digits come after eight address digits and two spaces, hence
            // 10.
            EXPECT_EQ(hex.Out.substr(at + 10, 2), expected) << c.path << " line " << line;
        }
    }
}

}  // namespace
