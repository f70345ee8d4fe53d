// nelkor-disk check-inf: a file against its .inf line, in the current form
// and the older ones, and the round trip from extract-all --inf.
#include <gtest/gtest.h>

#include "ImageBuilder.h"
#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using clitest::ProgramRun;
using clitest::RunNelkorDisk;
using fixtures::Bytes;

// "123456789" is the customary check input for CRCs, and 31C3 is what CRC-16/XMODEM gives for it,
// so the expected value does not rest on the program's own arithmetic.
const Bytes Digits{'1', '2', '3', '4', '5', '6', '7', '8', '9'};  // CRC 31C3

// googletest builds a new CheckInf for each test, so each test has a scratch_ of its own.
class CheckInf : public testing::Test {
protected:
    // The text goes to WriteFile byte for byte, so a line end is there only where the caller put
    // one. The returned string is the one the program gets as its argument and the one its
    // messages are compared with.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string path = (scratch_ / name).string();
        fixtures::WriteFile(path, Bytes(text.begin(), text.end()));
        return path;
    }
    fixtures::ScratchFolder scratch_;
};

// Status 1 covers both a mismatch and a line that leaves nothing to check; the verdict tells them
// apart.
struct Case {
    std::string line;
    int status;
    std::string verdict;  // standard output after "DATA: "; INF stands for the .inf file's path
};

TEST_F(CheckInf, LengthAndCrcAreCheckedWhereTheLineGivesThem) {
    const std::string data = Write("Prog", std::string(Digits.begin(), Digits.end()));
    // Lengths are hexadecimal: 0000000A is ten, against the nine bytes of the file. A length or
    // CRC that the line leaves out is no mismatch, but a line with neither cannot pass. Lower-case
    // crc, CRLF and a missing line end are all accepted.
    const std::vector<Case> cases{
        {"Prog FFFF1900 FFFF8023 00000009 0B CRC=31C3\n", 0, "OK: length and CRC as in INF"},
        {"\"My%20Prog\" 1900 8023 9 03 crc=31c3\r\n", 0, "OK: length and CRC as in INF"},
        {"Prog FFFF1900 FFFF8023 00000009 0B CRC=31C4", 1,
         "does not match INF: the CRC is 31C4 in the .inf line, the file's is 31C3"},
        {"Prog FFFF1900 FFFF8023 0000000A 0B CRC=31C3", 1,
         "does not match INF: the length is 0000000A in the .inf line, the file holds 00000009 bytes"},
        {"Prog 1900 8023 8 00 CRC=0000", 1,
         "does not match INF: the length is 00000008 in the .inf line, the file holds 00000009 bytes; "
         "the CRC is 0000 in the .inf line, the file's is 31C3"},
        {"$.PROG FF1900 FF8023 000009 L\n", 0, "OK: length as in INF, which gives no CRC"},
        {"$.PROG FF1900 FF8023 000008 Locked\n", 1,
         "does not match INF: the length is 00000008 in the .inf line, the file holds 00000009 bytes"},
        {"$.PROG 001900 008023 CRC=31C3", 0, "OK: CRC as in INF, which gives no length"},
        {"$.PROG FF1900 FF8023\n", 1, "nothing to check: INF gives neither length nor CRC"},
    };
    for (const Case& c : cases) {
        const std::string inf = Write("Prog.inf", c.line);
        const ProgramRun run = RunNelkorDisk({"check-inf", inf, data});
        std::string verdict = c.verdict;
        // Only the first INF is replaced, and the search minds case, so the words ".inf line" stay
        // as they are. Each verdict must contain INF: without it find gives npos and replace
        // throws.
        verdict.replace(verdict.find("INF"), 3, inf);
        EXPECT_EQ(run.Status, c.status) << c.line;
        EXPECT_EQ(run.Out, data + ": " + verdict + "\n") << c.line;
        EXPECT_EQ(run.Err, "") << c.line;
    }
}

// A failure has status 1, as a mismatch has, but it is told on standard error with nothing on
// standard output; a mismatch is the other way round.
TEST_F(CheckInf, UnreadableFilesAndLinesAreFailures) {
    const std::string data = Write("Prog", "123456789");
    const std::string good = Write("good.inf", "Prog 1900 8023 9 00 CRC=31C3\n");
    const std::string missing = (scratch_ / "missing").string();
    struct Failure {
        std::vector<std::string> args;
        // The message from the file's name on, without the program's name and the folder; empty
        // where only the start of the message can be foretold.
        std::string err;
    };
    const std::vector<Failure> failures{
        {{Write("empty.inf", ""), data}, "empty.inf: the line is empty"},
        {{Write("bad.inf", "Prog 19G0 8023\n"), data}, "bad.inf: the load address \"19G0\" is not hexadecimal"},
        {{Write("short.inf", "Prog\n"), data}, "short.inf: the line has no load and execution addresses"},
        {{missing, data}, "missing: No such file or directory"},
        {{good, missing}, "missing: No such file or directory"},
        {{good, scratch_.Path().string()}, ""},  // a folder is no file: the reason is the host's
    };
    for (const Failure& failure : failures) {
        std::vector<std::string> args{"check-inf"};
        args.insert(args.end(), failure.args.begin(), failure.args.end());
        const ProgramRun run = RunNelkorDisk(args);
        EXPECT_EQ(run.Status, 1) << failure.err;
        EXPECT_EQ(run.Out, "") << failure.err;
        if (failure.err.empty()) {
            // rfind with position 0 looks at the start only, so a result of 0 means that the
            // message begins with this prefix.
            EXPECT_EQ(run.Err.rfind("nelkor-disk: " + scratch_.Path().string() + ": ", 0), 0u) << run.Err;
        } else {
            // Joining an empty name leaves a separator at the end of the folder's path, so err can
            // follow directly with the file's name.
            EXPECT_EQ(run.Err, "nelkor-disk: " + (scratch_ / "").string() + failure.err + "\n");
        }
    }

    // One argument too few and one too many are usage errors, with status 2 to set them apart from
    // the failures above.
    for (const std::vector<std::string>& usage : {std::vector<std::string>{"check-inf", good},
                                                  std::vector<std::string>{"check-inf", good, data, "more"}}) {
        const ProgramRun run = RunNelkorDisk(usage);
        EXPECT_EQ(run.Status, 2) << usage.size();
        EXPECT_EQ(run.Out, "");
    }
}

// Every file that extract-all writes matches the .inf line written beside it:
// DFS with a locked file and I/O-processor addresses, ADFS with attributes
// and a name that must be quoted; a file changed afterwards no longer does.
TEST_F(CheckInf, EveryFileOfExtractAllMatchesItsInfLine) {
    // Sectors have 256 bytes, so the 300 bytes of "My File" fill sector 41 and 44 bytes of sector
    // 42; "Empty" therefore starts at 43.
    Bytes adfs = fixtures::AdfsImage("$", {{"Prog", "LWR", 0xFFFF1900, 0xFFFF8023, 9, 40},
                                           {"My File", "WR", 0x00FF1900, 0x00FF1900, 300, 41},
                                           {"Empty", "E", 0x8000, 0x8000, 0, 43}},
                                     0x3000);
    fixtures::Put(adfs, 40 * 256, Digits);
    for (std::size_t i = 0; i < 300; ++i) adfs[41 * 256 + i] = static_cast<std::uint8_t>(i * 7 + 3);
    const std::vector<std::pair<std::string, Bytes>> images{{"disk.adf", adfs},
                                                            {"disk.ssd", fixtures::WorkedDfsExample(140'613)}};
    for (const auto& [name, bytes] : images) {
        const fs::path image = scratch_ / name;
        const fs::path out = scratch_ / (name + ".out");
        fixtures::WriteFile(image, bytes);
        const ProgramRun extracted = RunNelkorDisk({"extract-all", image.string(), out.string(), "--inf"});
        // The rest reads the folder that extract-all fills, so a failure here has to end the test.
        ASSERT_EQ(extracted.Status, 0) << extracted.Err;

        std::size_t pairs = 0;
        for (const fs::directory_entry& item : fs::directory_iterator(out)) {
            if (item.path().extension() != ".inf") continue;
            fs::path data = item.path();
            // Only the last extension goes: "W.DATA.inf" becomes "W.DATA", the name of the data
            // file beside it.
            data.replace_extension();
            const ProgramRun run = RunNelkorDisk({"check-inf", item.path().string(), data.string()});
            EXPECT_EQ(run.Status, 0) << item.path() << run.Out << run.Err;
            EXPECT_EQ(run.Out, data.string() + ": OK: length and CRC as in " + item.path().string() + "\n");
            ++pairs;
        }
        // Without this count the loop would pass on a folder that holds no .inf file at all. The
        // three of the ADFS disk include the file of length 0.
        EXPECT_EQ(pairs, name == "disk.adf" ? 3u : 2u);

        const fs::path changed = out / (name == "disk.adf" ? "My File" : "W.DATA");
        Bytes data = fixtures::ReadFile(changed);
        // One flipped bit keeps the length and is sure to change a CRC, so the CRC alone must give
        // the change away. In "My File" it is byte 150, which goes from 1D to 1C. The file must
        // not be empty, or there would be no byte to change.
        data[data.size() / 2] ^= 0x01;
        fixtures::WriteFile(changed, data);
        const ProgramRun run = RunNelkorDisk({"check-inf", changed.string() + ".inf", changed.string()});
        EXPECT_EQ(run.Status, 1) << name;
        EXPECT_NE(run.Out.find(": does not match "), std::string::npos) << run.Out;
        EXPECT_NE(run.Out.find("the CRC is "), std::string::npos) << run.Out;
    }
}

}  // namespace
