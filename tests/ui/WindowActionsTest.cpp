// The window's actions, driven as a person would: opening images, clicking
// and double-clicking lines, going up, saving entries, and what the window
// shows when a load, a save or a list question fails.
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <filesystem>
#include <optional>

#include "ContainerBuilder.h"
#include "DoubleDensityImages.h"
#include "FileSizeLimit.h"
#include "LayoutImages.h"
#include "SampleImages.h"
#include "WindowCases.h"
#include "WindowDriver.h"
#include "text/HostNames.h"

using nelkor::TMainForm;
using uitest::Button;
using uitest::Edit;
using uitest::Label;
using uitest::Lines;
using uitest::List;

namespace {

// The expected lists are held as std::string in WindowCases.h; turned into a QStringList once,
// they can be handed to QCOMPARE beside Lines(), which then prints the differing line on a
// failure.
QStringList ToQt(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines) list << QString::fromStdString(line);
    return list;
}

// What follows the file name in the window title: after utility.img is opened the whole title is
// "utility.img" + Caption. Without an extra literal in each test, a change of suffix is made in
// one place.
const QString Caption = QString::fromStdString(uitest::cases::CaptionSuffix);
const QStringList SampleRoot = ToQt(uitest::cases::SampleRoot);
const QStringList SampleGames = ToQt(uitest::cases::SampleGames);
const QStringList UtilityDisk = ToQt(uitest::cases::UtilityDisk);

// The worked DFS catalogue with room for both files' data.
fixtures::Bytes UtilityImage() { return fixtures::WorkedDfsExample(80 * 1024); }

// Copies the half-open range [from, from + length). Nothing checks the range, so from + length
// must not pass image.size(). Slice(image, 30 * 256, 300), for example, copies bytes 7680 to 7979.
fixtures::Bytes Slice(const fixtures::Bytes& image, std::size_t from, std::size_t length) {
    return {image.begin() + static_cast<std::ptrdiff_t>(from),
            image.begin() + static_cast<std::ptrdiff_t>(from + length)};
}

// Asks for the selection and not the current row: a QListWidget keeps the two apart, and a list
// can have a current row with nothing selected.
bool NoLineSelected(const QListWidget& list) { return list.selectedItems().isEmpty(); }

using uitest::cases::SaveBy;

// HOME made a scratch folder of the test's while the object lives.
class ScratchHome : public fixtures::ScratchFolder {
public:
    // The base class is built first, so Path() is already usable here, and before_ takes the old
    // HOME before the body overwrites it.
    ScratchHome() : before_(qgetenv("HOME")) { qputenv("HOME", QByteArray::fromStdString(Path().string())); }
    // A destructor's body runs before the base class's destructor, so HOME has stopped naming the
    // scratch folder by the time that folder's object goes away.
    ~ScratchHome() { qputenv("HOME", before_); }
    // A copy would put HOME back a second time, perhaps after some other object had set it, so
    // copying is ruled out.
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

private:
    QByteArray before_;
};

}  // namespace

// Qt Test calls each private slot as a test, apart from the reserved initTestCase, init and
// cleanup and the slots ending in _data. A _data slot fills the table for the test of the same
// name, which then runs once per row, with init() before the row and cleanup() after it. No row
// therefore sees the window or the files of another.
class WindowActionsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<fixtures::ScratchFolder> folder;
    // Declared after the folder, so it is destroyed first: the window never outlives the files it
    // was opened on when the test object itself goes.
    std::unique_ptr<TMainForm> form;

    // Puts the bytes in the scratch folder and gives back the full path, in the form in which the
    // tests type it into a dialog.
    std::string Write(const std::string& name, const fixtures::Bytes& bytes) {
        fixtures::WriteFile(*folder / name, bytes);
        return Path(name);
    }
    std::string Path(const std::string& name) const { return (*folder / name).string(); }
    QStringList FilesInFolder() const { return uitest::FileNames(*folder); }

    // The result tells how the open dialog went and not whether an image was loaded:
    // failedLoadAfterAGoodOne gets true from OpenImage for a file that cannot be read. Tests
    // therefore go on to compare what the window shows.
    bool Open(const std::string& name, const fixtures::Bytes& bytes) { return uitest::OpenImage(*form, Write(name, bytes)); }

    // Asks for line's entry to be saved, then answers the save dialog.
    uitest::Answered AskToSave(int line, SaveBy by, std::function<void(QFileDialog&)> answer) {
        // The answer is lined up before the click or key that brings the dialog up, so that it is
        // waiting when the dialog appears. The lambdas passed in capture the caller's locals by
        // reference, which is why callers wait with Done() before they read what was captured.
        const uitest::Answered answered = uitest::WhenShown<QFileDialog>(std::move(answer));
        // The button and Alt+S act on the line selected beforehand, so these two click it first.
        // The double-click names its line by itself. In each case the click also updates the
        // details box and Button1.
        switch (by) {
            case SaveBy::SaveButton:
                uitest::ClickLine(List(*form), line);
                uitest::Click(Button(*form, "Button1"));
                break;
            case SaveBy::AltS:
                uitest::ClickLine(List(*form), line);
                uitest::PressAlt(*form, Qt::Key_S);
                break;
            case SaveBy::DoubleClick:
                uitest::DoubleClickLine(List(*form), line);
                break;
        }
        return answered;
    }

    using Shown = uitest::Shown;
    // A snapshot by value: a test takes it before an action, changes the fields it expects to
    // differ, and compares the whole, so a change in any field it holds is noticed.
    Shown WhatIsShown() const { return uitest::WhatIsShown(*form); }

private slots:
    // Runs once, after main() has built the QApplication and before the first init().
    void initTestCase() { uitest::StartApplication(); }
    // Runs before each test row. The folder comes first because the working directory is then set
    // to it, and the window last, so that it starts up with that directory already in place.
    void init() {
        folder = std::make_unique<fixtures::ScratchFolder>();
        // Relative names and dialogs that start in the current directory now end up in the scratch
        // folder instead of wherever the test program was started.
        QDir::setCurrent(QString::fromStdString(folder->Path().string()));
        form = uitest::ShowMainWindow();
    }
    // Runs after each row, failed ones too. A dialog or message still open would swallow the
    // clicks of the next row, so it is reported here against the row that left it. If the check
    // fails QVERIFY returns at once, and the form lives on until init() replaces it.
    void cleanup() {
        QVERIFY(uitest::NoModalWindowLeft());
        form.reset();
    }

    // Button1 is off here because the window is fresh. Loading does not switch it off by itself:
    // secondImageReplacesTheFirst finds it still on after a load, when a file line had been
    // clicked before.
    void opensADfsImage() {
        QVERIFY(Open("utility.img", UtilityImage()));
        QCOMPARE(uitest::Window(*form).windowTitle(), "utility.img" + Caption);
        QCOMPARE(Label(*form).text(), QString("[DFS]"));
        QCOMPARE(Edit(*form, "Edit1").text(), QString("UTILITY DISK"));
        QCOMPARE(Lines(List(*form)), UtilityDisk);
        QCOMPARE(Edit(*form, "Edit2").text(), QString());
        QVERIFY(!Button(*form, "Button2").isEnabled());
        QVERIFY(!Button(*form, "Button1").isEnabled());
    }

    // Edit1 shows the title stored in the directory on view, so at the root that is the disk's own
    // title. Button2 is off, as there is nothing above the root.
    void opensAnAdfsImageAtItsRoot() {
        QVERIFY(Open("sample.adf", uitest::SampleAdfsImage()));
        QCOMPARE(uitest::Window(*form).windowTitle(), "sample.adf" + Caption);
        QVERIFY(!QApplication::activePopupWidget());  // nothing of the dialog is left over the window
        QCOMPARE(Label(*form).text(), QString("[ADFS]"));
        QCOMPARE(Edit(*form, "Edit1").text(), QString("Collectors disk"));
        QCOMPARE(Lines(List(*form)), SampleRoot);
        QVERIFY(!Button(*form, "Button2").isEnabled());
        QVERIFY(!Button(*form, "Button1").isEnabled());
    }

    void clickShowsTheEntry_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("details");
        QTest::addColumn<bool>("saveOffered");
        for (const auto& click : uitest::cases::EntryClicks) {
            QTest::newRow(click.Name) << click.Line << QString(click.Details) << click.SaveOffered;
        }
    }
    // README is clicked first so that Button1 starts enabled: a row expecting it off then proves
    // that the click turned it off. The typed text does the same for the details box, which has to
    // be overwritten and not appended to.
    void clickShowsTheEntry() {
        QFETCH(int, line);
        QFETCH(QString, details);
        QFETCH(bool, saveOffered);
        QVERIFY(Open("sample.adf", uitest::SampleAdfsImage()));
        uitest::ClickLine(List(*form), 2);  // README first, which offers saving
        QVERIFY(Button(*form, "Button1").isEnabled());
        QTest::keyClicks(&Edit(*form, "Edit2"), " my notes");  // the details box takes typing...
        uitest::ClickLine(List(*form), line);
        QCOMPARE(Edit(*form, "Edit2").text(), details);  // ...until the next click
        QCOMPARE(Button(*form, "Button1").isEnabled(), saveOffered);
    }

    // A line feed in a name would wrap its line and hide its attributes.
    void controlCharactersAreShownAsQuestionMarks() {
        // Each control byte becomes one '?', so the length is kept: ESC turns into '?' while the
        // printable "[2J" after it stays. The entry's sector, 7, has to be the sector at which the
        // directory is written below, or entering it would read something else.
        fixtures::Bytes image = fixtures::AdfsImage("Two\nlines\x1B[2J", {{"Dir\nX", "DLR", 0, 0, 0x500, 7},
                                                                         {"a\nb\x7F", "WR", 0x1900, 0, 0x100, 2}});
        fixtures::PutAdfsDirectory(image, 7, "In\tside", 2, {});
        QVERIFY(Open("names.adf", image));
        QCOMPARE(Edit(*form, "Edit1").text(), QString("Two?lines?[2J"));
        // Attributes end in column 14 whatever the name's length: "a?b?" takes 4 columns, 8 spaces
        // follow, then "WR". The parentheses around the list keep the macro from splitting it at
        // the comma inside the braces.
        QCOMPARE(Lines(List(*form)), (QStringList{"Dir?X      DLR", "a?b?        WR"}));
        uitest::ClickLine(List(*form), 1);
        // After name and attributes come the entry's four numbers in hexadecimal, as given to the
        // fixture: 0x1900, 0, the length 0x100 and the start sector 2.
        QCOMPARE(Edit(*form, "Edit2").text(), QString("a?b?        WR  00001900 00000000 000100 0002"));
        uitest::DoubleClickLine(List(*form), 0);  // still a directory, entered
        QCOMPARE(Edit(*form, "Edit1").text(), QString("In?side"));
    }

    // The machine's 0x60 is '£': so the list, the boxes and the viewer show
    // it, while the save dialog offers, and the save writes, the name as
    // stored.
    void thePoundSignOfTheMachineIsShownAndTheNameSavedExactly() {
        // The root directory fills sectors 2 to 6, so sector 7 is the first one free for data, and
        // 8 * 256 bytes is just enough for the image to contain it.
        fixtures::Bytes image = fixtures::AdfsImage("`5 off", {{"Cost`", "WR", 0x1900, 0, 3, 7}}, 8 * 256);
        // The data starts with the same byte 0x60 as the name. A save that translated the contents
        // the way the display translates text would fail the last comparison.
        fixtures::Put(image, 7 * 256, {'`', '9', '\r'});
        QVERIFY(Open("pound.adf", image));
        QCOMPARE(Edit(*form, "Edit1").text(), QString("\u00A35 off"));
        QCOMPARE(Lines(List(*form)), QStringList{"Cost\u00A3       WR"});
        QString seenName;
        const std::string target = Path("saved");
        const uitest::Answered answered = AskToSave(0, SaveBy::SaveButton, [&](QFileDialog& dialog) {
            // Has to be read before the typing, which replaces the offered name with the target
            // path.
            seenName = uitest::NameBox(dialog).text();
            uitest::TypeNameAndEnter(dialog, QString::fromStdString(target));
        });
        QVERIFY(uitest::Done(answered));
        // The details are there because AskToSave clicked the line before pressing the button.
        QCOMPARE(Edit(*form, "Edit2").text(), QString("Cost\u00A3       WR  00001900 00000000 000003 0007"));
        QCOMPARE(seenName, QString("Cost`"));
        QCOMPARE(fixtures::ReadFile(target), (fixtures::Bytes{'`', '9', '\r'}));
    }

    void entersDirectoriesAndGoesUp() {
        QVERIFY(Open("sample.adf", uitest::SampleAdfsImage()));
        // The click on README turns Button1 on and fills Edit2, so the checks after the
        // double-click show that entering a directory really cleared the one and switched off the
        // other.
        uitest::ClickLine(List(*form), 2);
        uitest::DoubleClickLine(List(*form), 0);  // Games
        QCOMPARE(Edit(*form, "Edit1").text(), QString("Games"));
        QCOMPARE(Lines(List(*form)), SampleGames);
        QCOMPARE(Edit(*form, "Edit2").text(), QString());
        QVERIFY(NoLineSelected(List(*form)));
        QVERIFY(Button(*form, "Button2").isEnabled());
        QVERIFY(!Button(*form, "Button1").isEnabled());  // the click on the directory line
        QCOMPARE(uitest::Window(*form).windowTitle(), "sample.adf" + Caption);

        // A second level down, so that going up can be seen to move one level at a time and not
        // straight to the root.
        uitest::DoubleClickLine(List(*form), 2);  // Classics
        QCOMPARE(Edit(*form, "Edit1").text(), QString("Classics"));
        QCOMPARE(Lines(List(*form)), QStringList{"Invaders    WR"});

        // One step up from Classics is Games, which still has the root above it, so Button2 stays
        // on.
        uitest::Click(Button(*form, "Button2"));
        QCOMPARE(Lines(List(*form)), SampleGames);
        QVERIFY(Button(*form, "Button2").isEnabled());
        uitest::PressAlt(*form, Qt::Key_U);
        // A button's keyboard shortcut presses it with a short animation, so the click comes after
        // PressAlt has returned. QTRY_COMPARE keeps the event loop running and polls until the
        // list matches or its timeout ends.
        QTRY_COMPARE(Lines(List(*form)), SampleRoot);
        QCOMPARE(Edit(*form, "Edit1").text(), QString("Collectors disk"));
        QVERIFY(!Button(*form, "Button2").isEnabled());
    }

    void upIsOfferedExactlyAboveTheRoot_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<bool>("upOffered");
        for (const auto& up : uitest::cases::UpCases) QTest::newRow(up.Name) << up.Line << up.UpOffered;
    }
    // The three directory entries point to sector 2, where an ADFS root starts, and to the sectors
    // on either side of it. All are entered from the root in the same way, so they differ just in
    // the sector, and the table gives the state of Button2 expected for each line.
    void upIsOfferedExactlyAboveTheRoot() {
        QFETCH(int, line);
        QFETCH(bool, upOffered);
        QVERIFY(Open("sectors.adf",
                     fixtures::AdfsImage("Sectors", {{"At1", "DLR", 0, 0, 0x500, 1},
                                                     {"At2", "DLR", 0, 0, 0x500, 2},
                                                     {"At3", "DLR", 0, 0, 0x500, 3}})));
        uitest::DoubleClickLine(List(*form), line);
        QCOMPARE(Label(*form).text(), QString("[ADFS]"));
        QCOMPARE(Button(*form, "Button2").isEnabled(), upOffered);
    }

    void savesAnEntrysBytes_data() {
        QTest::addColumn<bool>("dfs");
        QTest::addColumn<bool>("intoGames");
        QTest::addColumn<int>("line");
        // The enum travels through the table as an int and is turned back with SaveBy(by) in the
        // test.
        QTest::addColumn<int>("by");
        QTest::addColumn<QString>("offered");
        // A byte offset into the image, not a sector number: it goes to Slice() as it is, together
        // with the length.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("length");
        for (const auto& save : uitest::cases::SaveCases) {
            QTest::newRow(save.Name) << save.Dfs << save.IntoGames << save.Line << int(save.By) << QString(save.Offered)
                                     << save.From << save.Length;
        }
    }
    void savesAnEntrysBytes() {
        QFETCH(bool, dfs);
        QFETCH(bool, intoGames);
        QFETCH(int, line);
        QFETCH(int, by);
        QFETCH(QString, offered);
        QFETCH(int, from);
        QFETCH(int, length);
        // The image is kept in a local because the expected bytes are cut from it at the end. The
        // comparison thus ties the saved file to the very bytes that were opened.
        const fixtures::Bytes image = dfs ? UtilityImage() : uitest::SampleAdfsImage();
        QVERIFY(Open(dfs ? "disk.img" : "disk.adf", image));
        if (intoGames) uitest::DoubleClickLine(List(*form), 0);

        QString seenName;
        const std::string target = Path("saved.bin");
        const uitest::Answered answered = AskToSave(line, SaveBy(by), [&](QFileDialog& dialog) {
            seenName = uitest::NameBox(dialog).text();
            uitest::TypeNameAndEnter(dialog, QString::fromStdString(target));
        });
        QVERIFY(uitest::Done(answered));
        QCOMPARE(seenName, offered);
        QVERIFY(uitest::NoModalWindowLeft());
        QCOMPARE(fixtures::ReadFile(target), Slice(image, std::size_t(from), std::size_t(length)));
    }

    // Interleaved images are read through their layout: the listing of the
    // right side, and files beyond track 0 saved byte for byte.
    void readsEachLayout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("adfs");
        QTest::addColumn<int>("enter");  // the line of a directory to enter first, or -1
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("save");
        // A sector of the disk in linear order, before its sides are interleaved. The test takes
        // the expected bytes from there, so the rows need no offsets into the interleaved file.
        QTest::addColumn<int>("sector");
        QTest::addColumn<int>("length");
        const QStringList root{"Games      DLR", "Crossing    WR", "Far        DLR", "First        R"};
        const QStringList drive0{"$.BOOT        ", "$.CROSS      L", "$.MIDDLE      ", "$.LAST        "};
        // ADFS has 16 sectors to a track. 0x3F0 bytes from sector 30 take 4 sectors: 30 and 31 end
        // track 1, 32 and 33 begin track 2. A reader that ran straight on through the file would
        // pick up the other side's track in between.
        QTest::newRow(".adl, a file across tracks 1 and 2") << "disk.adl" << true << -1 << "Layouts" << root << 1 << 30 << 0x3F0;
        QTest::newRow(".adl, the last track of side 1") << "disk.adl" << true << 2 << "Far" << QStringList{"Last        LR"} << 0
                                                        << 2550 << 0xA00;
        // DFS has 10 sectors to a track. 0x3C1 bytes from sector 8 take 4 sectors, 8 to 11, and so
        // cross from track 0 into track 1.
        QTest::newRow(".dsd, drive 0, a file across tracks 0 and 1") << "disk.dsd" << false << -1 << "SIDE ZERO" << drive0
                                                                     << 1 << 8 << 0x3C1;
        // 0x500 bytes are 5 sectors, from 795 to 799, which is the end of an 80-track side.
        QTest::newRow(".dsd, drive 0, the last track") << "disk.dsd" << false << -1 << "SIDE ZERO" << drive0 << 3 << 795
                                                       << 0x500;
    }
    void readsEachLayout() {
        QFETCH(QString, name);
        QFETCH(bool, adfs);
        QFETCH(int, enter);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        QFETCH(int, save);
        QFETCH(int, sector);
        QFETCH(int, length);
        // The disk in linear order is the reference. The window is given the interleaved form, and
        // the saved file is compared with sectors of the linear one, so the test passes just when
        // the layout has been undone.
        const fixtures::Bytes linear = adfs ? fixtures::AdfsLDisk() : fixtures::DfsSide("SIDE ZERO", '$', 7);
        // The second DFS side has its own title, directory letter and contents, so a listing taken
        // from the wrong side cannot match the expected one.
        const fixtures::Bytes image = adfs ? fixtures::InterleaveAdfs(linear)
                                           : fixtures::InterleaveDfs(linear, fixtures::DfsSide("SIDE ONE", 'B', 11));
        QVERIFY(Open(name.toStdString(), image));
        QCOMPARE(Label(*form).text(), QString(adfs ? "[ADFS]" : "[DFS]"));
        // Rows with -1 stay at the root; the others change the listing before the title and lines
        // are compared.
        if (enter >= 0) uitest::DoubleClickLine(List(*form), enter);
        QCOMPARE(Edit(*form, "Edit1").text(), title);
        QCOMPARE(Lines(List(*form)), lines);

        const std::string target = Path("saved.bin");
        const uitest::Answered answered = AskToSave(save, SaveBy::SaveButton, [&](QFileDialog& dialog) {
            uitest::TypeNameAndEnter(dialog, QString::fromStdString(target));
        });
        QVERIFY(uitest::Done(answered));
        QVERIFY(uitest::NoModalWindowLeft());
        QCOMPARE(fixtures::ReadFile(target), fixtures::SectorBytes(linear, std::uint32_t(sector), std::uint32_t(length)));
    }

    // A file that holds disks opens through the same code as the command
    // line, on its first disk's first drive: gzipped, the first disk of a
    // zip of several (a member that is no disk first), the first volume of
    // an Opus DDOS disk.
    void opensTheFirstDiskOfAFileThatHoldsDisks_data() {
        QTest::addColumn<QString>("name");
        // The whole file travels in the table as a QByteArray and is turned back into Bytes in the
        // test.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("firstLine");
        const fixtures::Bytes first = fixtures::DfsSide("FIRST DISK", '$', 7);
        // This QByteArray constructor copies the data, so the temporary file images below may go
        // at the end of their statement.
        const auto bytes = [](const fixtures::Bytes& file) {
            return QByteArray(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
        };
        QTest::newRow("gzip") << "first.ssd.gz" << bytes(fixtures::GzipMember(first)) << "FIRST DISK" << "$.BOOT        ";
        // The text file stands first so that the first member and the first disk are not the same.
        // The wanted disk is deflated and the other one stored, and the later disk has the title
        // SECOND, so picking the wrong member shows at once.
        QTest::newRow("zip") << "set.zip"
                             << bytes(fixtures::ZipArchive({fixtures::StoredPart("notes.txt", {'x'}),
                                                            fixtures::DeflatedPart("first.ssd", first),
                                                            fixtures::StoredPart("second.ssd", fixtures::DfsSide("SECOND", 'S', 3))})
                                          .File)
                             << "FIRST DISK" << "$.BOOT        ";
        // The numbers join up: A has 1 and 10, B starts at 1 + 10 = 11, and 11 + 29 = 40, the
        // first argument. Volume B is left without files and has another title, so it cannot be
        // mistaken for A.
        QTest::newRow("volumes") << "opus.sdd"
                                 << bytes(fixtures::OpusSide(40, {{'A', 1, 10, "VOLUME A", {{"ONE", '$', false, 0, 0, 0x100, 0}}},
                                                                  {'B', 11, 29, "VOLUME B", {}}},
                                                             5))
                                 << "VOLUME A" << "$.ONE         ";
    }
    void opensTheFirstDiskOfAFileThatHoldsDisks() {
        QFETCH(QString, name);
        QFETCH(QByteArray, file);
        QFETCH(QString, title);
        QFETCH(QString, firstLine);
        QVERIFY(Open(name.toStdString(), fixtures::Bytes(file.begin(), file.end())));
        QCOMPARE(Edit(*form, "Edit1").text(), title);
        // front() on an empty list is undefined, so an empty listing has to fail here first.
        QVERIFY(!Lines(List(*form)).empty());
        QCOMPARE(Lines(List(*form)).front(), firstLine);
    }

    // A DFS catalogue holds 31 files. This disk has a second catalogue for 31 more, and the test
    // looks at the very last entry, which is reached only if both are read in full.
    void listsEveryFileOfASixtyTwoFileDisk() {
        std::vector<fixtures::DfsFile> first, second;
        for (std::uint32_t j = 0; j < 31; ++j) {
            first.push_back({"F" + std::to_string(j), '$', false, 0, 0, 0x10, 4});
            // Length and sector grow with j, so that each entry differs from its neighbours. The
            // last, S30, gets length 0x100 + 30 = 0x11E and sector 8 + 30 = 38, shown as 0026 in
            // hexadecimal.
            second.push_back({"S" + std::to_string(j), 'T', false, 0x1900, 0x8023, 0x100 + j, 8 + j});
        }
        fixtures::Bytes image = fixtures::Dfs62Image("SIXTY-TWO", first, second, 80 * 256);
        // Starts at sector 4 to leave the two catalogues, sectors 0 to 3, as built. Neighbouring
        // bytes differ by 7 modulo 256, so a save that begins a few bytes off does not match.
        for (std::size_t i = 4 * 256; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 3);
        QVERIFY(Open("many.ssd", image));
        QCOMPARE(Edit(*form, "Edit1").text(), QString("SIXTY-TWO"));
        QCOMPARE(List(*form).count(), 62);
        QCOMPARE(List(*form).item(61)->text(), QString("T.S30         "));
        uitest::ClickLine(List(*form), 61);
        QCOMPARE(Edit(*form, "Edit2").text(), QString("T.S30           00001900 00008023 00011E 0026"));

        const std::string target = Path("saved.bin");
        const uitest::Answered answered = AskToSave(61, SaveBy::DoubleClick, [&](QFileDialog& dialog) {
            uitest::TypeNameAndEnter(dialog, QString::fromStdString(target));
        });
        QVERIFY(uitest::Done(answered));
        QVERIFY(uitest::NoModalWindowLeft());
        // 38 * 256 is S30's start sector as a byte offset. Its 0x11E bytes run over into sector
        // 39, still well inside the 80 sectors of the image.
        QCOMPARE(fixtures::ReadFile(target), Slice(image, 38 * 256, 0x11E));
    }

    void saveOffersOneSafeFileName_data() {
        QTest::addColumn<bool>("dfs");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("offered");
        QTest::newRow("an ordinary name, kept exactly") << false << "Elite" << "Elite";
        QTest::newRow("DFS name with trailing spaces") << true << "$.GAME   " << "$.GAME";
        QTest::newRow("a name in the home folder") << false << "~/.gdbinit" << "~_.gdbinit";
        // Bytes are replaced one for one: the leading '.' and the '/' each become '_', while the
        // second '.' stays. In the row above, "~" stays and just the '/' changes.
        QTest::newRow("a name in the parent folder") << false << "../x" << "_._x";
        QTest::newRow("an absolute path") << false << "/abs" << "_abs";
        QTest::newRow("a control byte") << false << "bell\x07" << "bell_";
        // Here nothing is replaced: '_' is put in front, which is enough to make it an ordinary
        // file name.
        QTest::newRow("a device name of Windows") << false << "CON.txt" << "_CON.txt";
    }
    void saveOffersOneSafeFileName() {
        QFETCH(bool, dfs);
        QFETCH(QString, name);
        QFETCH(QString, offered);
        // The DFS branch builds its entry from the fixed name GAME in directory '$', padded in the
        // listing to "$.GAME   "; the row's name column is used for the ADFS image. Both place
        // 0x100 bytes at sector 2.
        const fixtures::Bytes image =
            dfs ? fixtures::DfsImage("GAMES", {{"GAME", '$', false, 0x1900, 0x8023, 0x100, 2}}, 0x400)
                : fixtures::AdfsImage("Paths", {{name.toStdString(), "WR", 0, 0, 0x100, 2}});
        QVERIFY(Open("names.img", image));
        QString seenName;
        const uitest::Answered answered = AskToSave(0, SaveBy::DoubleClick, [&](QFileDialog& dialog) {
            const QString scratch = QString::fromStdString(folder->Path().string());
            dialog.setDirectory(scratch);  // the folder the user picks
            // Read after the change of folder, so this is the name that Enter would really save
            // under.
            seenName = uitest::NameBox(dialog).text();
            // One Enter saves what is offered, in the scratch folder; anything else is not tried here.
            if (seenName == offered && dialog.directory().absolutePath() == scratch) {
                uitest::AcceptName(dialog);
            } else {
                uitest::Cancel(dialog);
            }
        });
        QVERIFY(uitest::Done(answered));
        // When the name was wrong the dialog was cancelled, and Done() still holds. This
        // comparison is what reports the case, before the files are looked at.
        QCOMPARE(seenName, offered);
        QVERIFY(uitest::NoModalWindowLeft());
        QStringList expected{"names.img", offered};
        // Lists are compared in order, and the offered name may sort on either side of names.img:
        // "Elite" comes before it, "~_.gdbinit" after it.
        expected.sort();
        QCOMPARE(FilesInFolder(), expected);
        // 0x200 is 2 * 256, the start of the entry's sector 2, for both kinds of image.
        QCOMPARE(fixtures::ReadFile(Path(offered.toStdString())), Slice(image, 0x200, 0x100));
    }

    // Each entry saved by one Enter on the name offered lies in the folder the
    // dialog showed, and nowhere else; the dialog is still there at the next
    // save. HOME is a scratch folder of the test, and stays empty.
    void offeredNameIsAFileInTheFolderShown() {
        // Made first and kept to the end, so that a name starting with "~", if it were expanded,
        // would put its file here and be caught by the check for emptiness.
        const ScratchHome home;
        QVERIFY(Open("places.adf", uitest::cases::PlaceNamesImage()));
        // Empty on the first pass, where there is no earlier dialog to compare with; the check of
        // the starting folder begins with the second save.
        std::optional<QString> left;  // the folder the dialog was left in
        for (std::size_t k = 0; k < uitest::cases::PlaceNames.size(); ++k) {
            const std::string& name = uitest::cases::PlaceNames[k];
            // The expected name is worked out by HostName, so this test is about where the file
            // lands. The literal pairs of stored and offered names are in
            // saveOffersOneSafeFileName.
            const QString offered = QString::fromStdString(nelkor::HostName(name));
            // A new folder for each entry: whatever it holds afterwards was put there by this one
            // save, and two entries whose offered names are equal cannot collide.
            const std::filesystem::path chosen = *folder / ("chosen-" + std::to_string(k));
            std::filesystem::create_directory(chosen);
            QString opened, seen;
            const uitest::Answered answered = AskToSave(int(k), SaveBy::DoubleClick, [&](QFileDialog& dialog) {
                // Has to be read before setDirectory, which overwrites the folder the dialog came
                // up in.
                opened = dialog.directory().absolutePath();
                dialog.setDirectory(QString::fromStdString(chosen.string()));  // the folder the user picks
                seen = uitest::NameBox(dialog).text();
                uitest::AcceptName(dialog);
            });
            QVERIFY(uitest::Done(answered));
            QVERIFY2(uitest::NoModalWindowLeft(), name.c_str());
            QCOMPARE(seen, offered);
            if (left) QCOMPARE(opened, *left);
            left = QString::fromStdString(chosen.string());
            QVERIFY2(std::filesystem::is_empty(home.Path()), name.c_str());
            // At k = 0 there are two names, places.adf and chosen-0, and each pass adds one
            // folder. A file written to the parent of the chosen folder would raise the count.
            QCOMPARE(uitest::FileNames(*folder).size(), qsizetype(k + 2));  // the image and the chosen folders
            QStringList saved;
            for (const auto& entry : std::filesystem::directory_iterator(chosen)) {
                saved << QString::fromStdString(entry.path().filename().string());
            }
            // The stored name is the message, so a failure inside the loop tells which entry it
            // was.
            QVERIFY2(saved == QStringList{offered}, name.c_str());
            QCOMPARE(fixtures::ReadFile(chosen / offered.toStdString()), uitest::cases::PlaceNameBytes(k));
        }
    }

    // In the home folder, "~" is still the name of a file there; a folder
    // of the offered name is not entered, and nothing is written.
    void offeredNameIsNeitherTheFolderShownNorOneInIt() {
        const ScratchHome home;
        QVERIFY(Open("places.adf", uitest::cases::PlaceNamesImage()));
        // The listing has the entries in the order of PlaceNames, so the index there is the line
        // number. The name has to be in the table: if not, find() gives the end and the result is
        // one past the last line.
        const auto lineOf = [](const std::string& name) {
            const auto& names = uitest::cases::PlaceNames;
            return int(std::find(names.begin(), names.end(), name) - names.begin());
        };
        const int tilde = lineOf("~");
        const uitest::Answered saved = AskToSave(tilde, SaveBy::DoubleClick, [&](QFileDialog& dialog) {
            dialog.setDirectory(QString::fromStdString(home.Path().string()));
            uitest::AcceptName(dialog);
        });
        QVERIFY(uitest::Done(saved));
        QVERIFY(uitest::NoModalWindowLeft());
        // If "~" were taken for the home folder itself, no regular file of that name would lie in
        // it.
        QVERIFY(std::filesystem::is_regular_file(home / nelkor::HostName("~")));
        QCOMPARE(fixtures::ReadFile(home / nelkor::HostName("~")), uitest::cases::PlaceNameBytes(std::size_t(tilde)));

        const int git = lineOf(".git");
        const std::string gitName = nelkor::HostName(uitest::cases::PlaceNames[std::size_t(git)]);
        // Made after the image was opened and before the save, so the offered name already belongs
        // to a folder when Enter is pressed.
        std::filesystem::create_directory(*folder / gitName);
        uitest::MessageSeen refusal;
        QString stayed;
        const uitest::Answered refused = AskToSave(git, SaveBy::DoubleClick, [&](QFileDialog& dialog) {
            dialog.setDirectory(QString::fromStdString(folder->Path().string()));
            const uitest::Answered noted = uitest::NoteMessage(refusal);
            uitest::AcceptName(dialog);
            // Set just when the refusal was seen. Otherwise it stays empty and the comparison with
            // the folder's path fails. Cancelling afterwards is needed because the refusal leaves
            // the save dialog open.
            if (uitest::Done(noted)) stayed = dialog.directory().absolutePath();
            uitest::Cancel(dialog);
        });
        QVERIFY(uitest::Done(refused));
        QVERIFY(uitest::NoModalWindowLeft());
        QVERIFY2(refusal.Text.contains("This is a folder."), qPrintable(refusal.Text));
        QCOMPARE(stayed, QString::fromStdString(folder->Path().string()));
        QVERIFY(std::filesystem::is_empty(*folder / gitName));
    }

    // "No" is tried before "Yes", since the first pass needs the old contents to survive and the
    // second replaces them. The mode is set to 0600 by hand so that it differs from what a new
    // file usually gets, and a replacement that lost it would show.
    void replacingAFileIsAskedFirst() {
        const fixtures::Bytes image = uitest::SampleAdfsImage();
        QVERIFY(Open("sample.adf", image));
        const std::string target = Write("old.bin", {'o', 'l', 'd'});
        const auto mode = std::filesystem::perms(0600);
        std::filesystem::permissions(target, mode);
        for (const bool replace : {false, true}) {
            uitest::MessageSeen question;
            const uitest::Answered asked = uitest::NoteMessage(question, replace ? QMessageBox::Yes : QMessageBox::No);
            const uitest::Answered answered = AskToSave(2, SaveBy::SaveButton, [&](QFileDialog& dialog) {
                uitest::TypeNameAndEnter(dialog, QString::fromStdString(target));
                if (!replace && uitest::Done(asked)) uitest::Cancel(dialog);  // still open after "No"
            });
            QVERIFY(uitest::Done(answered));
            QVERIFY(uitest::Done(asked));
            QVERIFY(question.Text.contains("old.bin"));
            QVERIFY(uitest::NoModalWindowLeft());
            // README starts at sector 30 and has 300 bytes, hence the slice from byte 7680. After
            // "No" the file must still hold its three old bytes.
            QCOMPARE(fixtures::ReadFile(target), (replace ? Slice(image, 30 * 256, 300) : fixtures::Bytes{'o', 'l', 'd'}));
            QCOMPARE(std::filesystem::status(target).permissions(), mode);
        }
    }

    // A link picked in the dialog leads to the file that is replaced.
    void savingToALinkReplacesItsDestination() {
        const fixtures::Bytes image = uitest::SampleAdfsImage();
        QVERIFY(Open("sample.adf", image));
        // The destination lies in another folder than the link, so a save that worked on the
        // link's own name or folder would leave "real" with its old contents.
        const fixtures::ScratchFolder elsewhere;
        fixtures::WriteFile(elsewhere / "real", {'o', 'l', 'd'});
        std::filesystem::permissions(elsewhere / "real", std::filesystem::perms(0600));
        const std::string link = Path("link.bin");
        std::filesystem::create_symlink(elsewhere / "real", link);
        const uitest::Answered asked = uitest::WhenShown<QMessageBox>([](QMessageBox& box) { uitest::Press(box, QMessageBox::Yes); });
        const uitest::Answered answered = AskToSave(2, SaveBy::SaveButton, [&](QFileDialog& dialog) {
            uitest::TypeNameAndEnter(dialog, QString::fromStdString(link));
        });
        QVERIFY(uitest::Done(answered));
        QVERIFY(uitest::Done(asked));
        QVERIFY(uitest::NoModalWindowLeft());
        // Writing a new file over the link's name would give the right bytes under link.bin but
        // lose the link; so the link, its destination and the destination's contents and mode are
        // each checked.
        QVERIFY(std::filesystem::is_symlink(link));
        QCOMPARE(std::filesystem::read_symlink(link), elsewhere / "real");
        QCOMPARE(fixtures::ReadFile(elsewhere / "real"), Slice(image, 30 * 256, 300));
        QCOMPARE(std::filesystem::status(elsewhere / "real").permissions(), std::filesystem::perms(0600));
        QCOMPARE(FilesInFolder(), (QStringList{"link.bin", "sample.adf"}));
    }

    void failedSaveIsReported() {
        QVERIFY(Open("sample.adf", uitest::SampleAdfsImage()));
        const std::string pipe = Path("pipe");  // no reader: the save fails at once
        // Opening a pipe for writing without waiting fails with ENXIO when nobody reads from it,
        // and the system's text for that error ends the message expected below. As the pipe
        // exists, the question about replacing comes first.
        QCOMPARE(::mkfifo(pipe.c_str(), 0644), 0);
        uitest::MessageSeen question, failure;
        const uitest::Answered asked = uitest::NoteMessage(question, QMessageBox::Yes);
        const uitest::Answered answered = AskToSave(2, SaveBy::SaveButton, [&](QFileDialog& dialog) {
            uitest::NoteMessage(failure);  // after the dialog has gone
            uitest::TypeNameAndEnter(dialog, QString::fromStdString(pipe));
        });
        QVERIFY(uitest::Done(answered));
        QVERIFY(uitest::Done(asked));
        // Done(answered) covers the dialog and not what follows it. The failure message comes
        // after the dialog has closed, so it is waited for separately.
        QVERIFY(uitest::WaitFor([&] { return !failure.Text.isEmpty(); }));
        QCOMPARE(failure.Caption, QString("Nelkor disk investigator"));
        QCOMPARE(failure.Icon, QMessageBox::Warning);
        QCOMPARE(failure.Text, QString::fromStdString("Could not save " + pipe + ":\nNo such device or address."));
    }

    void failedSaveLeavesTheOldFileWhole() {
        QVERIFY(Open("sample.adf", uitest::SampleAdfsImage()));
        const std::string target = Write("old.bin", {'o', 'l', 'd'});
        // Files of this process may grow to 100 bytes; README has 300.
        std::optional<fixtures::FileSizeLimit> limit(std::in_place, 100);
        uitest::MessageSeen failure;
        const uitest::Answered asked = uitest::WhenShown<QMessageBox>([&](QMessageBox& box) {
            // Asked for from inside the answer to the question, while that box is already up, so
            // that it notes the next message, the failure, and not the question.
            uitest::NoteMessage(failure);
            uitest::Press(box, QMessageBox::Yes);
        });
        const uitest::Answered answered = AskToSave(2, SaveBy::SaveButton, [&](QFileDialog& dialog) {
            uitest::TypeNameAndEnter(dialog, QString::fromStdString(target));
        });
        // Kept in a variable instead of going straight into QVERIFY: the limit holds for the whole
        // process, so it has to be lifted before the test may write a report of its own.
        const bool done = uitest::Done(answered) && uitest::Done(asked) &&
                          uitest::WaitFor([&] { return !failure.Text.isEmpty(); });
        limit.reset();
        QVERIFY(done);
        QCOMPARE(failure.Icon, QMessageBox::Warning);
        QCOMPARE(failure.Text, QString::fromStdString("Could not save " + target + ":\nFile too large."));
        QCOMPARE(fixtures::ReadFile(target), (fixtures::Bytes{'o', 'l', 'd'}));
        // A half-written temporary file would show up here as a third name.
        QCOMPARE(FilesInFolder(), (QStringList{"old.bin", "sample.adf"}));
    }

    void saveDialogRefusesWhatCannotBeWritten_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("why");
        QTest::newRow("a read-only file") << "locked.bin" << "This file is read-only.";
        QTest::newRow("a missing folder") << "missing/out.bin" << "This folder does not exist.";
    }
    // The dialog itself refuses these names, before the window is handed a file to write. The
    // notice is lined up before the name is typed, as Enter brings it up.
    void saveDialogRefusesWhatCannotBeWritten() {
        QFETCH(QString, name);
        QFETCH(QString, why);
        QVERIFY(Open("sample.adf", uitest::SampleAdfsImage()));
        const std::string locked = Write("locked.bin", {'o', 'l', 'd'});
        ::chmod(locked.c_str(), 0444);
        uitest::MessageSeen refusal;
        bool stillAsking = false;
        const uitest::Answered answered = AskToSave(2, SaveBy::SaveButton, [&](QFileDialog& dialog) {
            const uitest::Answered refused = uitest::NoteMessage(refusal);
            uitest::TypeNameAndEnter(dialog, QString::fromStdString(Path(name.toStdString())));
            // True just if the refusal came and the dialog stayed open behind it, ready for
            // another name. Cancel then closes it.
            stillAsking = uitest::Done(refused) && dialog.isVisible();
            uitest::Cancel(dialog);
        });
        QVERIFY(uitest::Done(answered));
        QVERIFY(stillAsking);
        QVERIFY2(refusal.Text.contains(why), qPrintable(refusal.Text));
        QCOMPARE(fixtures::ReadFile(locked), (fixtures::Bytes{'o', 'l', 'd'}));
        QCOMPARE(FilesInFolder(), (QStringList{"locked.bin", "sample.adf"}));
    }

    void entryPastTheEndIsRefusedBeforeAsking_data() {
        QTest::addColumn<int>("by");
        QTest::newRow("Save button") << int(SaveBy::SaveButton);
        QTest::newRow("double-click") << int(SaveBy::DoubleClick);
    }
    void entryPastTheEndIsRefusedBeforeAsking() {
        QFETCH(int, by);
        // 0x200 bytes are the two catalogue sectors and nothing more, so the disk lists its files
        // while their data lies past the end of the image.
        QVERIFY(Open("short.img", fixtures::WorkedDfsExample(0x200)));  // no file data at all
        uitest::MessageSeen refusal;
        const uitest::Answered refused = uitest::NoteMessage(refusal);
        uitest::ClickLine(List(*form), 0);
        if (SaveBy(by) == SaveBy::SaveButton) {
            uitest::Click(Button(*form, "Button1"));
        } else {
            uitest::DoubleClickLine(List(*form), 0);
        }
        QVERIFY(uitest::Done(refused));
        QCOMPARE(refusal.Caption, QString("Nelkor disk investigator"));
        QCOMPARE(refusal.Icon, QMessageBox::Warning);
        QCOMPARE(refusal.Text, QString::fromStdString(uitest::cases::PastTheEnd));
        QVERIFY(uitest::NoModalWindowLeft());
        // The window may still own the dialog that opened the image, so finding a QFileDialog
        // proves nothing; its accept mode tells a save dialog from an open one.
        for (const auto* dialog : uitest::Window(*form).findChildren<QFileDialog*>()) {
            QVERIFY(dialog->acceptMode() != QFileDialog::AcceptSave);  // the save dialog never came up
        }
    }

    void failedLoadAfterAGoodOne() {
        QVERIFY(Open("sample.adf", uitest::SampleAdfsImage()));
        uitest::DoubleClickLine(List(*form), 0);  // Games
        uitest::ClickLine(List(*form), 0);        // Elite
        QVERIFY(Button(*form, "Button1").isEnabled() && Button(*form, "Button2").isEnabled());
        // Taken in Games with Elite selected. After the failed load just the title and the two
        // buttons may differ, so the old listing, directory title and details have to stay on
        // view.
        Shown before = WhatIsShown();

        const std::string broken = Path("broken.adf");  // a pipe: no length, cannot be loaded
        QCOMPARE(::mkfifo(broken.c_str(), 0644), 0);
        QVERIFY(uitest::OpenImage(*form, broken));
        before.Title = "Failed";
        before.Up = before.Save = false;  // no image is held: nothing to go up in or save from
        QCOMPARE(WhatIsShown(), before);

        uitest::ClickLine(List(*form), 1);  // Chess: its details, but nothing to save from
        QCOMPARE(Edit(*form, "Edit2").text(), QString("Chess       WR  00001900 00001900 000200 002E"));
        QVERIFY(!Button(*form, "Button1").isEnabled());
        uitest::ClickLine(List(*form), 2);  // Classics
        // Taken afresh, because clicking Chess and Classics has changed the details box since the
        // last snapshot.
        before = WhatIsShown();
        uitest::DoubleClickLine(List(*form), 2);  // not entered
        uitest::PressAlt(*form, Qt::Key_U);
        uitest::PressAlt(*form, Qt::Key_S);
        QTest::qWait(200);  // the accelerators would have pressed their buttons by now
        // Neither a save dialog nor an error box may have come up, as both buttons are off and no
        // image is held.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(WhatIsShown(), before);

        // Opens the file written at the start once more: a failed load must not keep the window
        // from loading again, and it begins at the root, not in Games.
        QVERIFY(uitest::OpenImage(*form, Path("sample.adf")));
        QCOMPARE(Lines(List(*form)), SampleRoot);
        QCOMPARE(Edit(*form, "Edit1").text(), QString("Collectors disk"));
    }

    void secondImageReplacesTheFirst() {
        QVERIFY(Open("sample.adf", uitest::SampleAdfsImage()));
        uitest::DoubleClickLine(List(*form), 0);  // Games
        uitest::ClickLine(List(*form), 0);        // Elite, which offers saving
        QVERIFY(Open("utility.img", UtilityImage()));
        // The last two values are Button2 and Button1. Button2 goes off, since the new image is at
        // its root, while Button1 stays on from the click on Elite: a load clears the details and
        // the selection but leaves that button alone.
        QCOMPARE(WhatIsShown(), (Shown{"utility.img" + Caption, "[DFS]", "UTILITY DISK", "", UtilityDisk, false, true}));
        QVERIFY(NoLineSelected(List(*form)));

        QVERIFY(uitest::OpenImage(*form, Path("sample.adf")));  // at its root again
        QCOMPARE(WhatIsShown(), (Shown{"sample.adf" + Caption, "[ADFS]", "Collectors disk", "", SampleRoot, false, true}));
    }

    // The click on W.DATA in the first image is what makes this state reachable: it turns Button1
    // on, the second load clears the selection, and Alt+S then works with no line selected.
    void withNoLineSelectedLineZeroIsMeant() {
        QVERIFY(Open("utility.img", UtilityImage()));
        uitest::ClickLine(List(*form), 1);  // W.DATA, which offers saving
        QVERIFY(Open("sample.adf", uitest::SampleAdfsImage()));
        QVERIFY(NoLineSelected(List(*form)));

        QString offered;
        const uitest::Answered answered = uitest::WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            offered = uitest::NameBox(dialog).text();
            uitest::Cancel(dialog);
        });
        uitest::PressAlt(*form, Qt::Key_S);  // "&Save to Win" offers line 0, a directory
        QVERIFY(uitest::Done(answered));
        QCOMPARE(offered, QString("Games"));

        // The cancelled dialog has to be gone first, or the double-click would not reach the list.
        QVERIFY(uitest::NoModalWindowLeft());
        // Aims near the bottom right corner of the list, below the lines, so the double-click
        // selects none.
        uitest::DoubleClickAt(List(*form), {List(*form).width() - 20, List(*form).viewport()->height() - 5});
        QCOMPARE(Edit(*form, "Edit1").text(), QString("Games"));  // line 0 entered
    }

    void emptyListShowsTheIndexError() {
        QVERIFY(Open("sample.adf", uitest::SampleAdfsImage()));
        uitest::ClickLine(List(*form), 2);  // README, which offers saving
        QVERIFY(Open("empty.adf", fixtures::AdfsImage("Empty", {})));
        QVERIFY(Button(*form, "Button1").isEnabled());
        const Shown before = WhatIsShown();
        for (const bool bySave : {true, false}) {
            uitest::MessageSeen error;
            const uitest::Answered shown = uitest::NoteMessage(error);
            if (bySave) {
                uitest::PressAlt(*form, Qt::Key_S);
            } else {
                uitest::DoubleClickAt(List(*form), {20, 20});
            }
            QVERIFY(uitest::Done(shown));
            QCOMPARE(error.Text, QString::fromStdString(uitest::cases::IndexError));
            QCOMPARE(error.Caption, QString("Nelkor disk investigator"));
            QCOMPARE(error.Icon, QMessageBox::Critical);
            QCOMPARE(WhatIsShown(), before);
        }
    }

    void cancellingTheOpenDialogChangesNothing_data() {
        QTest::addColumn<bool>("imageLoaded");
        QTest::newRow("no image yet") << false;
        QTest::newRow("an image loaded") << true;
    }
    // With an image loaded the test first enters Games, so that a cancelled dialog that sent the
    // window back to the root would show in the comparison.
    void cancellingTheOpenDialogChangesNothing() {
        QFETCH(bool, imageLoaded);
        if (imageLoaded) {
            QVERIFY(Open("sample.adf", uitest::SampleAdfsImage()));
            uitest::DoubleClickLine(List(*form), 0);
        }
        const Shown before = WhatIsShown();
        // Lined up before the menu is opened, since choosing the item brings up the dialog that
        // has to be cancelled.
        const uitest::Answered answered = uitest::WhenShown<QFileDialog>(uitest::Cancel);
        uitest::ChooseMenuItem(*form, Qt::Key_F, Qt::Key_O);
        QVERIFY(uitest::Done(answered));
        QCOMPARE(WhatIsShown(), before);
        if (imageLoaded) {  // the image is still held: its files can be saved
            uitest::ClickLine(List(*form), 0);
            QVERIFY(Button(*form, "Button1").isEnabled());
        }
    }
};

// Supplies main(), which builds the application and runs the slots in the order they are declared.
// The moc file is included after it because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(WindowActionsTest)
#include "WindowActionsTest.moc"
