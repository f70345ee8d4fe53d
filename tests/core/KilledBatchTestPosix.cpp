// A batch written by a process of its own (made by fork) that is killed at
// many points: every target is wholly old or wholly new, never torn. Files
// made to vanish leave nothing behind but, at most, the one caught between
// its two names on its way over an old file; named temporary files, the way
// of hosts without unnamed ones, are left, and the next run into the folder
// removes them.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include "host/HostFolder.h"
#include "ImageBuilder.h"

namespace {

namespace fs = std::filesystem;
using fixtures::Bytes;
using nelkor::NewFiles;

constexpr int Files = 200;

std::string NameOf(int file) { return "F" + std::to_string(file); }
Bytes NewBytes(int file) { return Bytes(std::size_t(1 + file % 4) * 1024, static_cast<std::uint8_t>('a' + file % 26)); }
Bytes OldBytes(int file) { return Bytes(100, static_cast<std::uint8_t>(file)); }

// Writes every file into folder in batches, replacing what stands there, in
// a process of its own ended after delay (unless it ended before).
void WriteKilledAfter(const fs::path& folder, NewFiles newFiles, std::chrono::microseconds delay) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        nelkor::Result<nelkor::HostFolder> opened = nelkor::HostFolder::Open(folder.string());
        if (!opened) ::_exit(1);
        const auto into = std::make_shared<const nelkor::HostFolder>(std::move(*opened));
        nelkor::HostWriteBatch batch(newFiles);
        for (int file = 0; file < Files; ++file) {
            batch.Add(into, NameOf(file), NewBytes(file), nelkor::ExistingTarget::Replace);
            if (batch.Full() || file % 50 == 49) batch.Finish();  // in several batches
        }
        batch.Finish();
        ::_exit(0);
    }
    const auto deadline = std::chrono::steady_clock::now() + delay;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(child, &status, WNOHANG) == child) return;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            deadline - std::chrono::steady_clock::now(), std::chrono::microseconds(100)));
    }
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
}

bool IsTemporary(const std::string& name) { return name.starts_with(".") && name.ends_with(".part"); }

int TemporariesIn(const fs::path& folder) {
    int count = 0;
    for (const auto& item : fs::directory_iterator(folder)) count += IsTemporary(item.path().filename().string());
    return count;
}

// Whether the file system of folder makes unnamed files.
bool MakesUnnamedFiles(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

TEST(KilledBatch, EveryTargetStaysWholeAndTheNextRunRemovesWhatIsLeft) {
    for (const NewFiles newFiles : {NewFiles::Vanishing, NewFiles::Named}) {
        const bool named = newFiles == NewFiles::Named;
        SCOPED_TRACE(named ? "named temporary files" : "vanishing files");
        const fixtures::ScratchFolder scratch;
        const bool unnamed = !named && MakesUnnamedFiles(scratch.Path());

        const auto start = std::chrono::steady_clock::now();
        WriteKilledAfter(scratch.Path(), newFiles, std::chrono::seconds(60));  // ends by itself
        const auto wholeRun =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        for (int file = 0; file < Files; ++file) ASSERT_EQ(fixtures::ReadFile(scratch / NameOf(file)), NewBytes(file));

        constexpr int Rounds = 12;
        int leftInAll = 0;
        for (int round = 0; round < Rounds; ++round) {
            fs::remove_all(scratch.Path());
            fs::create_directory(scratch.Path());
            for (int file = 0; file < Files; file += 2) fixtures::WriteFile(scratch / NameOf(file), OldBytes(file));
            const auto delay = wholeRun * (round + 1) / (Rounds + 1);
            SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " us");
            WriteKilledAfter(scratch.Path(), newFiles, delay);

            for (int file = 0; file < Files; ++file) {
                const fs::path target = scratch / NameOf(file);
                if (file % 2 == 1 && !fs::exists(target)) continue;  // not there yet
                const Bytes bytes = fixtures::ReadFile(target);
                EXPECT_TRUE(bytes == NewBytes(file) || (file % 2 == 0 && bytes == OldBytes(file))) << target;
            }
            const int left = TemporariesIn(scratch.Path());
            if (unnamed) {
                EXPECT_LE(left, 1);
            }
            leftInAll += left;

            ASSERT_TRUE(nelkor::HostFolder::Open(scratch.Path().string()));  // the next run into the folder
            EXPECT_EQ(TemporariesIn(scratch.Path()), 0);
        }
        if (named) {
            EXPECT_GT(leftInAll, 0) << "no kill found a named temporary file to leave";
        }
    }
}

}  // namespace
