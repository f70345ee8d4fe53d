// What stands at the path that a save writes to: a symbolic link is replaced
// and never followed, unless the user named it: then a file at its end is
// replaced there and a device written into, and nothing else is touched.
// Another name of the same file keeps its bytes, and a refused save changes
// nothing. Nothing appears in the folders but what was there.
#include <gtest/gtest.h>

#include <cerrno>

#include "model/Extraction.h"
#include "HostPermissions.h"
#include "HostileImages.h"
#include "PseudoTerminal.h"
#include "SaveOutcome.h"

namespace {

using hostile::Bytes;
using fixtures::FailedWith;
using fixtures::OutcomeOf;
namespace fs = std::filesystem;

enum class AtTarget { LinkToFile, DanglingLink, LinkToFolder, LinkToDevice, HardLink };

struct Case {
    const char* what;
    AtTarget at;
    const char* followFailure;  // why a save that follows a link at the target fails; nullptr: it saves
    int followError = 0;        // and its error number
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class HostFileSafety : public ::testing::TestWithParam<Case> {
protected:
    const fixtures::ScratchFolder folder;  // where the save writes
    const fixtures::ScratchFolder outside;  // what a link at the target points to
    fixtures::PseudoTerminal terminal;      // the device a link may point to
    const fs::path target = folder / "target";
    const Bytes pointeeBytes{'k', 'e', 'e', 'p'};
    const nelkor::Disk image = nelkor::Disk::FromBytes(Bytes(0x300, 0x5A));
    const nelkor::CatalogueEntry inside{"F", "R", 0, 0, 0x10, 1};
    const nelkor::CatalogueEntry pastTheEnd{"F", "R", 0, 0, 0x201, 1};

    // What the link at the target names, or the other name of a hard link.
    fs::path Pointee() const {
        switch (GetParam().at) {
            case AtTarget::LinkToFolder: return outside.Path();
            case AtTarget::LinkToDevice: return terminal.Device();
            default: return outside / "pointee";
        }
    }

    void SetUp() override {
        if (GetParam().at == AtTarget::LinkToDevice) {
            if (const char* why = fixtures::PseudoTerminal::Unavailable()) GTEST_SKIP() << why;
        }
        const fs::path pointee = Pointee();
        if (GetParam().at == AtTarget::LinkToFile || GetParam().at == AtTarget::HardLink) {
            fixtures::WriteFile(pointee, pointeeBytes);
        }
        if (GetParam().at == AtTarget::HardLink) {
            fs::create_hard_link(pointee, target);
            return;
        }
        try {
            fs::create_symlink(pointee, target);
        } catch (const fs::filesystem_error& failure) {
            if (failure.code() != std::errc::function_not_supported) throw;
            GTEST_SKIP() << "this build's standard library makes no symbolic links on this host";
        }
    }

    // The pointee is as it was, and the folder holds the target alone.
    void ExpectNothingElseChanged() const {
        switch (GetParam().at) {
            case AtTarget::LinkToFile:
            case AtTarget::HardLink: EXPECT_EQ(fixtures::ReadFile(Pointee()), pointeeBytes); break;
            case AtTarget::DanglingLink: EXPECT_FALSE(fs::exists(fs::symlink_status(Pointee()))); break;
            case AtTarget::LinkToFolder: EXPECT_TRUE(fs::is_empty(Pointee())); break;
            case AtTarget::LinkToDevice: EXPECT_TRUE(fs::is_character_file(Pointee())); break;
        }
        std::vector<fs::path> names;
        for (const auto& item : fs::directory_iterator(folder.Path())) names.push_back(item.path());
        EXPECT_EQ(names, std::vector<fs::path>{target});
    }

    // The target as it was set up: the same link, or the same hard-linked file.
    void ExpectTargetUntouched() const {
        if (GetParam().at == AtTarget::HardLink) {
            EXPECT_TRUE(fs::equivalent(target, Pointee()));
        } else {
            ASSERT_TRUE(fs::is_symlink(target));
            EXPECT_EQ(fs::read_symlink(target), Pointee());
        }
    }
};

TEST_P(HostFileSafety, ASaveReplacesWhatStandsAtTheTarget) {
    const auto saved = nelkor::SaveEntry(image, 0, inside, target.string());
    ASSERT_TRUE(saved.Ok()) << saved.Reason();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    EXPECT_EQ(fs::hard_link_count(target), 1u);
    EXPECT_EQ(fixtures::ReadFile(target), Bytes(0x10, 0x5A));
    ExpectNothingElseChanged();
}

TEST_P(HostFileSafety, ASaveThatMayNotReplaceLeavesIt) {
    const auto kept = nelkor::SaveEntry(image, 0, inside, target.string(), nelkor::ExistingTarget::Keep);
    EXPECT_EQ(OutcomeOf(kept), FailedWith(EEXIST, "File exists"));
    ExpectTargetUntouched();
    ExpectNothingElseChanged();
}

TEST_P(HostFileSafety, ARefusedSaveLeavesIt) {
    const auto refused = nelkor::SaveEntry(image, 0, pastTheEnd, target.string());
    EXPECT_EQ(OutcomeOf(refused), FailedWith(0, nelkor::PastEndOfImageReason));
    ExpectTargetUntouched();
    ExpectNothingElseChanged();
}

TEST_P(HostFileSafety, ASaveToANamedLinkWritesOnlyToAFileOrDeviceAtItsEnd) {
    if (GetParam().at == AtTarget::LinkToFile || GetParam().at == AtTarget::HardLink) {
        fs::permissions(target, fs::perms(0640));
    }
    const auto saved = nelkor::SaveEntry(image, 0, inside, target.string(), nelkor::ExistingTarget::Replace,
                                         nelkor::LinkAtTarget::Follow);
    if (GetParam().followFailure) {
        EXPECT_EQ(OutcomeOf(saved), FailedWith(GetParam().followError, GetParam().followFailure));
        ExpectTargetUntouched();
        ExpectNothingElseChanged();
        return;
    }
    ASSERT_TRUE(saved.Ok()) << saved.Reason();
    switch (GetParam().at) {
        case AtTarget::LinkToFile:  // replaced where it lies, under the same link, keeping its permissions
            ExpectTargetUntouched();
            EXPECT_EQ(fixtures::ReadFile(Pointee()), Bytes(0x10, 0x5A));
            EXPECT_EQ(fs::status(Pointee()).permissions(), fixtures::AsThisHostKeeps(fs::perms(0640)));
            EXPECT_EQ(std::distance(fs::directory_iterator(outside.Path()), {}), 1);
            break;
        case AtTarget::LinkToDevice:
            ExpectTargetUntouched();
            EXPECT_EQ(terminal.Read(0x10), std::string(0x10, 'Z'));
            EXPECT_TRUE(fs::is_character_file(Pointee()));
            break;
        default:  // no link: replaced like any file, the other name keeping the old bytes
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
            EXPECT_EQ(fs::hard_link_count(target), 1u);
            EXPECT_EQ(fixtures::ReadFile(target), Bytes(0x10, 0x5A));
            EXPECT_EQ(fs::status(target).permissions(), fixtures::AsThisHostKeeps(fs::perms(0640)));
            ExpectNothingElseChanged();
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, HostFileSafety,
                         ::testing::Values(Case{"LinkToFile", AtTarget::LinkToFile, nullptr},
                                           Case{"DanglingLink", AtTarget::DanglingLink, "No such file or directory", ENOENT},
                                           Case{"LinkToFolder", AtTarget::LinkToFolder, "Is a directory", EISDIR},
                                           Case{"LinkToDevice", AtTarget::LinkToDevice, nullptr},
                                           Case{"HardLink", AtTarget::HardLink, nullptr}),
                         [](const ::testing::TestParamInfo<Case>& c) { return std::string(c.param.what); });

}  // namespace
