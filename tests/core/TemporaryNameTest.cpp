// The temporary files of a save: named for the process that writes them,
// and removed by a later run into their folder only once that process has
// ended; a file that merely looks like one is never touched.
#include "host/TemporaryName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "host/HostFolder.h"
#include "ImageBuilder.h"

namespace {

namespace fs = std::filesystem;
using nelkor::ProcessIdentity;
using nelkor::TemporaryName;
using nelkor::WriterOfTemporary;

// Names that look like temporary files and are not of the form: a user's own.
const char* const LookAlikes[] = {
    ".F.part", "F.part", ".F..part", ".F.0123456789ab.part",  // the form of earlier versions: no writer to tell
    ".F.12345678-0000002a-0000000000000001-abcdef0.part",     // a digit short
    ".F.12345678-0000002a-0000000000000001-abcdef012.part",   // a digit over
    ".F.12345678_0000002a_0000000000000001_abcdef01.part",    // other separators
    ".F.1234567g-0000002a-0000000000000001-abcdef01.part",    // no hexadecimal digit
    "F.12345678-0000002a-0000000000000001-abcdef01.part",     // not hidden
    ".12345678-0000002a-0000000000000001-abcdef01.part",      // no name
    ".F.12345678-0000002a-0000000000000001-abcdef01.parts",
};

TEST(TemporaryName, RecordsItsWriterAndReadsBackOnlyItsOwnForm) {
    const ProcessIdentity other{0x12345678, 0x9ABCDEF0, 0x0123456789ABCDEFull};
    struct Case {
        std::string target;
        ProcessIdentity writer;
    };
    for (const Case& c : {Case{"Prog", nelkor::ThisProcess()}, Case{"a.b.part", other}, Case{"$.!BOOT", other},
                          Case{std::string(300, 'x'), other}}) {
        const std::string name = TemporaryName(c.target, c.writer);
        EXPECT_EQ(name.substr(0, std::min<std::size_t>(c.target.size(), 200) + 2),
                  "." + c.target.substr(0, 200) + ".");
        EXPECT_TRUE(name.ends_with(".part")) << name;
        EXPECT_LE(name.size(), 255u) << name;  // one component on every file system
        EXPECT_EQ(WriterOfTemporary(name), c.writer) << name;
    }
    EXPECT_NE(TemporaryName("Prog"), TemporaryName("Prog"));  // saves side by side do not meet
    EXPECT_EQ(WriterOfTemporary(TemporaryName("Prog")), nelkor::ThisProcess());
    for (const char* name : LookAlikes) EXPECT_EQ(WriterOfTemporary(name), std::nullopt) << name;
}

TEST(TemporaryName, ALaterRunRemovesOnlyTheTemporaryFilesOfEndedWriters) {
    const ProcessIdentity self = nelkor::ThisProcess();
    ProcessIdentity restarted = self;  // the same number, another start: the writer ended, another took its number
    ++restarted.Start;
    ProcessIdentity gone = self;  // no process has this number
    gone.Process = 0x7FFFFFF0;
    ProcessIdentity elsewhere = gone;  // another machine's (a shared folder): nothing can be told of it
    elsewhere.Machine ^= 1;

    std::string upperCase = TemporaryName("G", gone);  // the form is in lower case
    std::transform(upperCase.begin() + 3, upperCase.end() - 5, upperCase.begin() + 3,
                   [](char ch) { return static_cast<char>(std::toupper(static_cast<unsigned char>(ch))); });
    const std::set<std::string> stale{TemporaryName("A", restarted), TemporaryName("B", gone),
                                      TemporaryName("B", gone)};
    std::set<std::string> kept{TemporaryName("C", self), TemporaryName("D", elsewhere), upperCase, "A", "B"};
    kept.insert(std::begin(LookAlikes), std::end(LookAlikes));
    const std::string staleFolder = TemporaryName("E", gone);  // a folder is no temporary file

    const fixtures::ScratchFolder scratch;
    fs::create_directory(scratch / "sub");
    for (const fs::path& folder : {scratch.Path(), scratch / "sub"}) {
        for (const std::string& name : stale) fixtures::WriteFile(folder / name, {'s'});
        for (const std::string& name : kept) fixtures::WriteFile(folder / name, {'k'});
        fs::create_directory(folder / staleFolder);
    }
    const auto names = [](const fs::path& folder) {
        std::set<std::string> found;
        for (const auto& item : fs::directory_iterator(folder)) found.insert(item.path().filename().string());
        return found;
    };
    std::set<std::string> left = kept;
    left.insert(staleFolder);

    nelkor::Result<nelkor::HostFolder> top = nelkor::HostFolder::Open(scratch.Path().string());
    ASSERT_TRUE(top) << top.Reason();
    std::set<std::string> leftAtTop = left;
    leftAtTop.insert("sub");
    EXPECT_EQ(names(scratch.Path()), leftAtTop);
    left.merge(std::set<std::string>(stale));
    EXPECT_EQ(names(scratch / "sub"), left);  // a folder not yet written into is not looked at

    ASSERT_TRUE(top->Folder("sub"));
    left = kept;
    left.insert(staleFolder);
    EXPECT_EQ(names(scratch / "sub"), left);
}

}  // namespace
