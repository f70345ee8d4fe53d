// F2 on the list saves the whole disk on show into a folder chosen, as
// extract-all does: names that would leave the folder kept inside it, an
// existing file kept and told as skipped, .inf files when asked for, and
// one summary at the end.
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <filesystem>

#include "ImageBuilder.h"
#include "LayoutImages.h"
#include "WindowDriver.h"

using fixtures::Bytes;
using nelkor::TMainForm;
using uitest::List;

namespace {

// Files whose names would climb out of a folder, name another, or be hidden,
// each in sectors of its own.
Bytes HostileDisk() {
    const std::vector<fixtures::DfsFile> files{{"..", '$', false, 0x1900, 0x8023, 3, 2},
                                               {"/ETC", '$', false, 0, 0, 4, 3},
                                               {"..\\..", 'X', false, 0, 0, 5, 4},
                                               {".GIT", '$', false, 0, 0, 6, 5}};
    Bytes image = fixtures::DfsImage("HOSTILE", files, 10 * 256);
    for (std::size_t sector = 2; sector < 10; ++sector) {
        for (std::size_t i = 0; i < 256; ++i) image[sector * 256 + i] = static_cast<std::uint8_t>(sector * 16 + i);
    }
    return image;
}

Bytes SectorPart(const Bytes& image, std::size_t sector, std::size_t length) {
    return {image.begin() + static_cast<std::ptrdiff_t>(sector * 256),
            image.begin() + static_cast<std::ptrdiff_t>(sector * 256 + length)};
}

}  // namespace

class WholeDiskTest : public QObject {
    Q_OBJECT

    std::unique_ptr<fixtures::ScratchFolder> folder;
    std::unique_ptr<TMainForm> form;

    bool Open(const std::string& name, const Bytes& bytes) {
        fixtures::WriteFile(*folder / name, bytes);
        return uitest::OpenImage(*form, (*folder / name).string());
    }

    // F2, the folder typed into the dialog, .inf files as asked; the summary box seen.
    uitest::MessageSeen SaveWhole(const std::filesystem::path& into, bool withInf) {
        const uitest::Answered chosen = uitest::WhenShown<QFileDialog>(
            [&](QFileDialog& dialog) { uitest::TypeNameAndEnter(dialog, QString::fromStdString(into.string())); });
        const uitest::Answered asked = uitest::WhenShown<QMessageBox>(
            [&](QMessageBox& box) { uitest::Press(box, withInf ? QMessageBox::Yes : QMessageBox::No); });
        uitest::MessageSeen summary;
        const uitest::Answered told = uitest::NoteMessage(summary);
        QTest::keyClick(&List(*form), Qt::Key_F2);
        [&] {
            QVERIFY(uitest::Done(chosen));
            QVERIFY(uitest::Done(asked));
            QVERIFY(uitest::Done(told));
        }();
        return summary;
    }

private slots:
    void initTestCase() { uitest::StartApplication(); }
    void init() {
        folder = uitest::EnterFreshFolder();
        form = uitest::ShowMainWindow();
    }
    void cleanup() {
        QVERIFY(uitest::NoModalWindowLeft());
        form.reset();
    }

    void savesEveryFileInsideTheFolder() {
        const Bytes image = HostileDisk();
        QVERIFY(Open("hostile.ssd", image));
        const std::filesystem::path into = *folder / "into";
        std::filesystem::create_directory(into);
        const uitest::MessageSeen summary = SaveWhole(into, true);
        QCOMPARE(summary.Text, "Saved 4 files into " + QString::fromStdString(into.string()) + ".");

        // Everything written is inside the folder, each file its entry's bytes.
        QStringList inside;
        for (const auto& item : std::filesystem::recursive_directory_iterator(into)) {
            inside << QString::fromStdString(std::filesystem::relative(item.path(), into).generic_string());
        }
        inside.sort();
        QCOMPARE(inside, (QStringList{"$..GIT", "$..GIT.inf", "$._ETC", "$._ETC.inf", "$___", "$___.inf", "X...___", "X...___.inf"}));
        QCOMPARE(uitest::FileNames(*folder), (QStringList{"hostile.ssd", "into"}));
        QCOMPARE(fixtures::ReadFile((into / "$___").string()), SectorPart(image, 2, 3));
        QCOMPARE(fixtures::ReadFile((into / "X...___").string()), SectorPart(image, 4, 5));
        QCOMPARE(fixtures::ReadFile((into / "$..GIT").string()), SectorPart(image, 5, 6));
    }

    // Saved again into the same folder: nothing replaced, each file told as skipped.
    void keepsTheFilesThatExist() {
        QVERIFY(Open("hostile.ssd", HostileDisk()));
        const std::filesystem::path into = *folder / "into";
        std::filesystem::create_directory(into);
        fixtures::WriteFile(into / "$._ETC", {'k', 'e', 'p', 't'});
        const uitest::MessageSeen summary = SaveWhole(into, false);
        QVERIFY2(summary.Text.startsWith("Saved 3 files into "), qPrintable(summary.Text));
        QVERIFY2(summary.Text.contains("1 skipped:\n$./ETC: "), qPrintable(summary.Text));
        QVERIFY(summary.Text.contains("already exists, kept"));
        QVERIFY(!summary.Text.contains("failed"));
        QCOMPARE(fixtures::ReadFile((into / "$._ETC").string()), (Bytes{'k', 'e', 'p', 't'}));
        QVERIFY(!std::filesystem::exists(into / "$___.inf"));
    }
};

QTEST_MAIN(WholeDiskTest)
#include "WholeDiskTest.moc"
