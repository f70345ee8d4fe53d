// The modes and owners of POSIX files: a save hands the replaced file's to
// the new one. Windows files have neither, so this is the POSIX host's alone.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "model/Extraction.h"
#include "ImageBuilder.h"

namespace {

using fixtures::Bytes;

TEST(SaveEntryModes, AReplacedFileKeepsItsPermissionsAndOwner) {
    const fixtures::ScratchFolder folder;
    const auto image = nelkor::Disk::FromBytes(Bytes(0x200, 0x55));
    const bool mayGiveFiles = ::geteuid() == 0;  // only then can another owner be kept
    struct Case {
        mode_t before, after;
    };
    // Set-user-ID and set-group-ID do not pass to bytes from a disk.
    for (const Case c : {Case{0600, 0600}, Case{0444, 0444}, Case{0751, 0751}, Case{06755, 0755}, Case{01666, 0666}}) {
        const auto path = folder / "kept";
        fixtures::WriteFile(path, Bytes{1});
        ASSERT_EQ(::chmod(path.c_str(), c.before), 0);
        if (mayGiveFiles) {
            ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
        }
        ASSERT_TRUE(nelkor::SaveEntry(image, 0, {"F", "", 0, 0, 2, 1}, path.string()).Ok()) << std::oct << c.before;
        struct stat replaced {};
        ASSERT_EQ(::stat(path.c_str(), &replaced), 0);
        EXPECT_EQ(replaced.st_mode & 07777, c.after) << std::oct << c.before;
        if (mayGiveFiles) {
            EXPECT_EQ(replaced.st_uid, 4321u);
            EXPECT_EQ(replaced.st_gid, 8765u);
        }
        EXPECT_EQ(fixtures::ReadFile(path), (Bytes{0x55, 0x55}));
        ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
        ASSERT_EQ(::unlink(path.c_str()), 0);
    }
    // A new file has the usual permissions of a new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ASSERT_TRUE(nelkor::SaveEntry(image, 0, {"F", "", 0, 0, 2, 1}, (folder / "new").string()).Ok());
    struct stat created {};
    ASSERT_EQ(::stat((folder / "new").c_str(), &created), 0);
    EXPECT_EQ(created.st_mode & 07777, 0666 & ~mask);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);  // no temporary file left
}

}  // namespace
