// The modes and owners of POSIX files: every write path, the single save
// and the batch alike, hands the replaced file's to the new one, and
// refuses a file its owner may not write. Windows files have neither, so
// this is the POSIX host's alone.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>

#include "host/HostFolder.h"
#include "model/Extraction.h"
#include "ImageBuilder.h"
#include "SaveOutcome.h"

namespace {

using fixtures::Bytes;
namespace fs = std::filesystem;

// One way of writing the file name in folder.
struct WritePath {
    const char* what;
    std::function<nelkor::Result<void>(const fs::path& folder, const std::string& name, const Bytes& bytes)> write;
};

const WritePath WritePaths[] = {
    {"a single save",
     [](const fs::path& folder, const std::string& name, const Bytes& bytes) {
         return nelkor::WriteFileAtomically((folder / name).string(), bytes);
     }},
    {"a batch",
     [](const fs::path& folder, const std::string& name, const Bytes& bytes) {
         nelkor::Result<nelkor::HostFolder> opened = nelkor::HostFolder::Open(folder.string());
         if (!opened) return nelkor::Result<void>(opened.Why());
         nelkor::HostWriteBatch batch;
         batch.Add(std::make_shared<const nelkor::HostFolder>(std::move(*opened)), name, bytes,
                   nelkor::ExistingTarget::Replace);
         return std::move(batch.Finish().front());
     }},
    {"a batch of named temporary files",
     [](const fs::path& folder, const std::string& name, const Bytes& bytes) {
         nelkor::Result<nelkor::HostFolder> opened = nelkor::HostFolder::Open(folder.string());
         if (!opened) return nelkor::Result<void>(opened.Why());
         nelkor::HostWriteBatch batch(nelkor::NewFiles::Named);
         batch.Add(std::make_shared<const nelkor::HostFolder>(std::move(*opened)), name, bytes,
                   nelkor::ExistingTarget::Replace);
         return std::move(batch.Finish().front());
     }},
};

TEST(WriteModes, AReplacedFileKeepsItsPermissionsAndOwnerInEveryWritePath) {
    const bool mayGiveFiles = ::geteuid() == 0;  // only then can another owner be kept
    struct Case {
        mode_t before, after;
    };
    // Set-user-ID and set-group-ID do not pass to bytes from a disk.
    const Case cases[] = {{0600, 0600}, {0640, 0640}, {0751, 0751}, {0200, 0200}, {06755, 0755}, {01666, 0666}};
    for (const WritePath& path : WritePaths) {
        SCOPED_TRACE(path.what);
        const fixtures::ScratchFolder folder;
        for (const Case c : cases) {
            const fs::path kept = folder / "kept";
            fixtures::WriteFile(kept, Bytes{1});
            ASSERT_EQ(::chmod(kept.c_str(), c.before), 0);
            if (mayGiveFiles) {
                ASSERT_EQ(::chown(kept.c_str(), 4321, 8765), 0);
            }
            EXPECT_EQ(fixtures::OutcomeOf(path.write(folder.Path(), "kept", Bytes{0x55, 0x55})),
                      fixtures::SaveOutcome{})
                << std::oct << c.before;
            struct stat replaced {};
            ASSERT_EQ(::stat(kept.c_str(), &replaced), 0);
            EXPECT_EQ(replaced.st_mode & 07777, c.after) << std::oct << c.before;
            if (mayGiveFiles) {
                EXPECT_EQ(replaced.st_uid, 4321u);
                EXPECT_EQ(replaced.st_gid, 8765u);
            }
            EXPECT_EQ(fixtures::ReadFile(kept), (Bytes{0x55, 0x55}));
            ASSERT_EQ(::chmod(kept.c_str(), 0600), 0);
            ASSERT_EQ(::unlink(kept.c_str()), 0);
        }
        // A new file has the usual permissions of a new file.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ASSERT_TRUE(path.write(folder.Path(), "new", Bytes{1}));
        struct stat created {};
        ASSERT_EQ(::stat((folder / "new").c_str(), &created), 0);
        EXPECT_EQ(created.st_mode & 07777, 0666 & ~mask);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);  // no temporary file left
    }
}

// A file its owner may not write is not replaced, even by root, who could.
TEST(WriteModes, AReadOnlyFileIsRefusedInEveryWritePath) {
    for (const WritePath& path : WritePaths) {
        SCOPED_TRACE(path.what);
        const fixtures::ScratchFolder folder;
        for (const mode_t mode : {0444, 0400, 0555, 0077}) {
            const fs::path locked = folder / "locked";
            fixtures::WriteFile(locked, Bytes{'o', 'l', 'd'});
            ASSERT_EQ(::chmod(locked.c_str(), mode), 0);
            EXPECT_EQ(fixtures::OutcomeOf(path.write(folder.Path(), "locked", Bytes{'n', 'e', 'w'})),
                      fixtures::FailedWith(EACCES, "File is read-only"))
                << std::oct << mode;
            struct stat kept {};
            ASSERT_EQ(::stat(locked.c_str(), &kept), 0);
            EXPECT_EQ(kept.st_mode & 07777, mode);
            EXPECT_EQ(fixtures::ReadFile(locked), (Bytes{'o', 'l', 'd'}));
            EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);  // no temporary file left
            ASSERT_EQ(::unlink(locked.c_str()), 0);
        }
    }
}

}  // namespace
