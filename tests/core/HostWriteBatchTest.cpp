// HostWriteBatch: files put in place only at Finish, in the order added, and
// a batch that fails or is never finished leaves every target as it was.
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <memory>
#include <string>

#include "host/HostFolder.h"
#include "ImageBuilder.h"
#include "SaveOutcome.h"

namespace {

namespace fs = std::filesystem;
using nelkor::ExistingTarget;
using nelkor::HostFolder;
using nelkor::HostWriteBatch;
using fixtures::OutcomeOf;

const fixtures::SaveOutcome Done{};
const fixtures::SaveOutcome Exists = fixtures::FailedWith(EEXIST, "File exists");

std::span<const std::uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Every file in folder with its text.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& item : fs::directory_iterator(folder)) {
        const fixtures::Bytes bytes = fixtures::ReadFile(item.path());
        files[item.path().filename().string()] = std::string(bytes.begin(), bytes.end());
    }
    return files;
}

std::shared_ptr<const HostFolder> Opened(const fs::path& path) {
    nelkor::Result<HostFolder> folder = HostFolder::Open(path.string());
    if (!folder) throw std::runtime_error(folder.Reason());
    return std::make_shared<const HostFolder>(std::move(*folder));
}

// A file that appears at the target after Add: Keep still refuses to replace
// it when the batch is finished, and the file added only after it is not put
// in place either; Replace puts both in place.
TEST(HostWriteBatch, KeepIsCheckedWhenTheFilesArePutInPlace) {
    for (const ExistingTarget existing : {ExistingTarget::Keep, ExistingTarget::Replace}) {
        const bool keep = existing == ExistingTarget::Keep;
        SCOPED_TRACE(keep ? "Keep" : "Replace");
        const fixtures::ScratchFolder scratch;
        HostWriteBatch batch;
        const std::size_t data = batch.Add(Opened(scratch.Path()), "File", BytesOf("new"), existing);
        const std::size_t inf = batch.Add(Opened(scratch.Path()), "File.inf", BytesOf("File 0 0"), existing, data);
        fixtures::WriteFile(scratch / "File", {'t', 'h', 'e', 'i', 'r', 's'});

        const std::vector<nelkor::Result<void>> outcomes = batch.Finish();
        ASSERT_EQ(outcomes.size(), 2u);
        EXPECT_EQ(OutcomeOf(outcomes[data]), keep ? Exists : Done);
        EXPECT_EQ(OutcomeOf(outcomes[inf]), keep ? Exists : Done);
        const std::map<std::string, std::string> expected =
            keep ? std::map<std::string, std::string>{{"File", "theirs"}}
                 : std::map<std::string, std::string>{{"File", "new"}, {"File.inf", "File 0 0"}};
        EXPECT_EQ(Files(scratch.Path()), expected);
        EXPECT_TRUE(batch.Empty());
    }
}

// Nothing is in place before Finish, and a batch dropped unfinished removes
// its temporary files and leaves the old target whole.
TEST(HostWriteBatch, ABatchNeverFinishedLeavesTheFolderAsItWas) {
    const fixtures::ScratchFolder scratch;
    fixtures::WriteFile(scratch / "Old", {'o', 'l', 'd'});
    {
        HostWriteBatch batch;
        batch.Add(Opened(scratch.Path()), "Old", BytesOf("replacement"), ExistingTarget::Replace);
        batch.Add(Opened(scratch.Path()), "New", BytesOf("new"), ExistingTarget::Keep);
        EXPECT_FALSE(batch.Empty());
        EXPECT_FALSE(fs::exists(scratch / "New"));  // its pending temporary file is not read: Windows keeps it to the batch
    }
    EXPECT_EQ(Files(scratch.Path()), (std::map<std::string, std::string>{{"Old", "old"}}));
}

// Renamed in the order added: the same name twice ends with the later bytes
// under Replace, and refuses the later file under Keep.
TEST(HostWriteBatch, FilesArePutInPlaceInTheOrderAdded) {
    for (const ExistingTarget existing : {ExistingTarget::Keep, ExistingTarget::Replace}) {
        const bool keep = existing == ExistingTarget::Keep;
        SCOPED_TRACE(keep ? "Keep" : "Replace");
        const fixtures::ScratchFolder scratch;
        HostWriteBatch batch;
        batch.Add(Opened(scratch.Path()), "Same", BytesOf("first"), existing);
        batch.Add(Opened(scratch.Path()), "Same", BytesOf("second"), existing);
        const std::vector<nelkor::Result<void>> outcomes = batch.Finish();
        EXPECT_EQ(OutcomeOf(outcomes.at(0)), Done);
        EXPECT_EQ(OutcomeOf(outcomes.at(1)), keep ? Exists : Done);
        EXPECT_EQ(Files(scratch.Path()), (std::map<std::string, std::string>{{"Same", keep ? "first" : "second"}}));
    }
}

}  // namespace
