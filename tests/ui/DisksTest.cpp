// The disks of the file open and the whole disk on show. F4 on the list
// offers the drives, volumes, MMB slots or zip members as the command line
// names them, narrows them by what is typed, and shows the root of the one
// chosen, whose files then save byte for byte. F2 saves the whole disk on
// show into a folder chosen, as extract-all does: names that would leave the
// folder kept inside it, an existing file kept and told as skipped, .inf
// files when asked for, and one summary at the end.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "ImageBuilder.h"
#include "WindowCases.h"
#include "WindowDriver.h"

using fixtures::Bytes;
using nelkor::TMainForm;
using uitest::List;

namespace {

namespace disks = uitest::cases::disks;

const QString Caption = QString::fromStdString(uitest::cases::CaptionSuffix);

QStringList AsQt(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines) list << QString::fromStdString(line);
    return list;
}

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

class DisksTest : public QObject {
    Q_OBJECT

    std::unique_ptr<fixtures::ScratchFolder> folder;
    std::unique_ptr<TMainForm> form;

    bool Open(const std::string& name, const Bytes& bytes) {
        fixtures::WriteFile(*folder / name, bytes);
        return uitest::OpenImage(*form, (*folder / name).string());
    }

    // The chooser on the screen, or none.
    static QWidget* Chooser() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->findChild<QListWidget*>("DriveList")) return window;
        }
        return nullptr;
    }

    // F4 pressed on the main window's list; the chooser it shows, if any.
    QWidget* PressF4() {
        QTest::keyClick(&List(*form), Qt::Key_F4);
        QApplication::processEvents();
        return Chooser();
    }

    static QListWidget& DriveList(QWidget& chooser) { return *chooser.findChild<QListWidget*>("DriveList"); }

    // Chooses the line of the chooser's list that begins with names.
    static bool ChooseLine(QWidget& chooser, const QString& names) {
        QListWidget& list = DriveList(chooser);
        for (int line = 0; line < list.count(); ++line) {
            if (!list.item(line)->text().startsWith(names + "  ")) continue;
            uitest::ClickLine(list, line);
            uitest::Click(*chooser.findChild<QPushButton*>("ShowButton"));
            return true;
        }
        return false;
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
        QVERIFY(!Chooser());  // the chooser goes with the main window
    }

    // Each disk a line, named as a path names it; a file of one disk offers none.
    void offersTheDisksOfTheFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("file");
        QTest::addColumn<QStringList>("lines");
        for (std::size_t i = 0; i < disks::FilesOfDisks.size(); ++i) {
            const disks::FileOfDisks& file = disks::FilesOfDisks[i];
            QTest::newRow(file.Name) << file.File << int(i) << AsQt(file.Lines);
        }
    }
    void offersTheDisksOfTheFile() {
        QFETCH(QString, name);
        QFETCH(int, file);
        QFETCH(QStringList, lines);
        QVERIFY(Open(name.toStdString(), disks::FilesOfDisks[std::size_t(file)].Make()));
        QWidget* chooser = PressF4();
        if (lines.isEmpty()) {
            QVERIFY(!chooser);
            QCOMPARE(uitest::Window(*form).windowTitle(), name + Caption);
            return;
        }
        QVERIFY(chooser);
        QCOMPARE(uitest::Lines(DriveList(*chooser)), lines);
        QVERIFY(DriveList(*chooser).item(0)->isSelected());  // the disk on show
        QCOMPARE(uitest::Window(*form).windowTitle(), name + " " + lines.front().section("  ", 0, 0) + Caption);
    }

    // The disk chosen shows its root as a new image does, its files saved
    // from it; the choice stays while the file is open, and goes with it.
    void showsTheDiskChosenAndSavesFromIt() {
        const Bytes side0 = disks::DriveZero();
        const Bytes side1 = disks::DriveTwo();
        QVERIFY(Open("two.dsd", fixtures::InterleaveDfs(side0, side1)));
        QWidget* chooser = PressF4();
        QVERIFY(chooser);
        QVERIFY(ChooseLine(*chooser, ":2"));
        const uitest::Shown shown = uitest::WhatIsShown(*form);
        QCOMPARE(shown.Caption, "two.dsd :2" + Caption);
        QCOMPARE(shown.Title, QString("SIDE ONE"));
        QCOMPARE(shown.Details, QString());
        QVERIFY(!shown.Lines.isEmpty() && shown.Lines.front().startsWith("B."));

        const std::string target = (*folder / "saved.bin").string();
        const uitest::Answered answered = uitest::WhenShown<QFileDialog>(
            [&](QFileDialog& dialog) { uitest::TypeNameAndEnter(dialog, QString::fromStdString(target)); });
        uitest::ClickLine(List(*form), 1);
        uitest::Click(uitest::Button(*form, "Button1"));
        QVERIFY(uitest::Done(answered));
        const nelkor::Disk alone = nelkor::Disk::FromBytes(side1, "one.ssd");
        const nelkor::Listing listing = alone.List(0, 0);
        QCOMPARE(fixtures::ReadFile(target), *alone.EntryData(0, listing.Entries[1]));

        // Offered again, the choice made is the one selected.
        chooser = PressF4();
        QVERIFY(chooser);
        QVERIFY(DriveList(*chooser).item(1)->isSelected());
        // Another file opened: its own first disk, and the chooser of the first gone.
        QVERIFY(Open("one.ssd", side0));
        QVERIFY(!Chooser());
        QCOMPARE(uitest::WhatIsShown(*form).Title, QString("SIDE ZERO"));
    }

    // What is typed narrows the list to the disks whose names or titles hold it, case aside.
    void narrowsTheListByNameOrTitle_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("lines");
        for (const disks::Narrowing& narrowing : disks::Narrowings) {
            QTest::newRow(narrowing.Name) << narrowing.Typed << AsQt(narrowing.Lines);
        }
    }
    void narrowsTheListByNameOrTitle() {
        QFETCH(QString, typed);
        QFETCH(QStringList, lines);
        QVERIFY(Open("set.mmb", disks::Mmb()));
        QWidget* chooser = PressF4();
        QVERIFY(chooser);
        QLineEdit& search = *chooser->findChild<QLineEdit*>("SearchEdit");
        QTest::keyClicks(&search, typed);
        QCOMPARE(uitest::Lines(DriveList(*chooser)), lines);
        if (lines.isEmpty()) return;
        QVERIFY(ChooseLine(*chooser, lines.front().section("  ", 0, 0)));
        QCOMPARE(uitest::WhatIsShown(*form).Title, lines.front().section("  ", 2));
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

QTEST_MAIN(DisksTest)
#include "DisksTest.moc"
