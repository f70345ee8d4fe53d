// The program as it is started: with an image named on its command line,
// with more than one, with the toolkit's own options, and with no display.
#include <QProcess>
#include <QTest>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "SampleFiles.h"
#include "SampleImages.h"
#include "WindowDriver.h"

using nelkor::TMainForm;

namespace {

// The window program as built, run as its own process.
const QString Program = QStringLiteral(NELKOR_INVESTIGATOR);

// What a program wrote to standard error while it ran.
class ErrorsCaught {
public:
    // Points std::cerr at a buffer of its own and keeps the old one for the destructor to put
    // back.
    ErrorsCaught() : previous_(std::cerr.rdbuf(caught_.rdbuf())) {}
    // Must run before caught_ is destroyed, or std::cerr would go on writing into a buffer that no
    // longer exists.
    ~ErrorsCaught() { std::cerr.rdbuf(previous_); }
    // Not copied, since two objects would each put the old buffer back.
    ErrorsCaught(const ErrorsCaught&) = delete;
    ErrorsCaught& operator=(const ErrorsCaught&) = delete;
    std::string Text() const { return caught_.str(); }

private:
    // Declared before previous_, because members are initialised in this order and the initialiser
    // of previous_ already uses this stream's buffer.
    std::ostringstream caught_;
    std::streambuf* previous_;
};

}  // namespace

class StartUpTest : public QObject {
    Q_OBJECT

    std::unique_ptr<fixtures::ScratchFolder> folder;

    // Needs the folder that init makes, so it cannot be used in initTestCase.
    std::string Path(const std::string& name) const { return (*folder / name).string(); }

private slots:
    void initTestCase() { uitest::StartApplication(); }
    // QtTest calls this before each test and each data row, so a file made or changed in one row
    // is not there in the next.
    void init() {
        folder = uitest::EnterFreshFolder();
        uitest::PutSampleFiles(*folder);
    }

    void anImageNamedAtStartIsOpenedAsFileOpenWould_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::newRow("an ADFS image") << "sample.adf" << "sample.adf - Nelkor disk content-extractor"
                                       << "Collectors disk";
        QTest::newRow("a DFS image") << "utility.img" << "utility.img - Nelkor disk content-extractor"
                                     << "UTILITY DISK";
        // The pipe exists but cannot be loaded, so the title says Failed and the caption names no
        // file.
        QTest::newRow("an image that cannot be read") << "pipe.adf" << "Nelkor disk content-extractor" << "Failed";
    }
    void anImageNamedAtStartIsOpenedAsFileOpenWould() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        const std::string path = Path(name.toStdString());
        uitest::Shown started;
        bool boxShown = false;
        // The lambda gets the program's window, notes what it shows and closes it, which lets the
        // run end and give its exit code.
        const int exitCode = uitest::RunProgram({path}, [&](TMainForm& window) {
            started = uitest::WhatIsShown(window);
            // Noted while the window is still open: a message box waiting for an answer would be
            // the active modal widget.
            boxShown = QApplication::activeModalWidget() != nullptr;
            window.Close();
        });
        QCOMPARE(exitCode, 0);
        QVERIFY(!boxShown);
        QCOMPARE(started.Caption, caption);
        QCOMPARE(started.Title, title);

        // The same file is now opened by hand in a new window, and everything shown is compared at
        // once, the failed case included.
        const auto form = uitest::ShowMainWindow();
        QVERIFY(uitest::OpenImage(*form, path));
        QCOMPARE(started, uitest::WhatIsShown(*form));
    }

    // A name of no file is said so, and the window shows empty, not "Failed".
    void aNameOfNoFileIsSaidSoAndTheWindowShowsEmpty_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("why");
        QTest::newRow("no such file") << "missing.adf" << "there is no such file.";
        QTest::newRow("a folder") << "folder" << "it is a folder, not a file.";
    }
    void aNameOfNoFileIsSaidSoAndTheWindowShowsEmpty() {
        QFETCH(QString, name);
        QFETCH(QString, why);
        // Made for both rows, though only the second names it; nothing creates missing.adf.
        std::filesystem::create_directory(*folder / "folder");
        const std::string path = Path(name.toStdString());
        uitest::MessageSeen seen;
        // Set before the program runs, because the box comes up during the start.
        const uitest::Answered noted = uitest::NoteMessage(seen);
        uitest::Shown started;
        const int exitCode = uitest::RunProgram({path}, [&](TMainForm& window) {
            started = uitest::WhatIsShown(window);
            window.Close();
        });
        QCOMPARE(exitCode, 0);
        QVERIFY(uitest::Done(noted));
        QCOMPARE(seen.Caption, QString("Nelkor disk investigator"));
        QCOMPARE(seen.Icon, QMessageBox::Warning);
        QCOMPARE(seen.Text, QString::fromStdString("Cannot open " + path + ":\n") + why);
        QCOMPARE(started, (uitest::Shown{"Nelkor disk content-extractor", "", "", "", {}, false, false}));
    }

    void moreThanOneImageIsAUsageError() {
        // Set only if a window comes up after all. The lambda still closes it, so that a failure
        // ends the run and does not hang it.
        bool shown = false;
        int exitCode = 0;
        std::string errors;
        {
            // In a block of its own so that std::cerr has its old buffer back before the
            // comparisons start.
            const ErrorsCaught caught;
            exitCode = uitest::RunProgram({Path("sample.adf"), Path("utility.img")}, [&](TMainForm& window) {
                shown = true;
                window.Close();
            });
            errors = caught.Text();
        }
        QCOMPARE(exitCode, 2);
        QVERIFY(!shown);
        QCOMPARE(errors, std::string("usage: nelkor-disk-investigator [IMAGE]\n"));
        // The command line is refused before a main form exists, or at least none is left behind.
        QCOMPARE(nelkor::MainForm, nullptr);
    }

    // Run as its own process with no display: the toolkit gets the
    // command line first and takes its own options out of it.
    void withoutADisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("lastLine");
        QTest::newRow("nothing to open a window on")
            << QStringList{} << 1 << "nelkor-disk-investigator: no display found: could not connect to display";
        // The toolkit takes the first two arguments, leaving two images, which is one too many.
        // With -platform left in, the count would be wrong for another reason.
        QTest::newRow("a display of the toolkit's own, then two images")
            << QStringList{"-platform", "offscreen", "a.adf", "b.adf"} << 2 << "usage: nelkor-disk-investigator [IMAGE]";
        QTest::newRow("a display of the toolkit's own, then an option of none")
            << QStringList{"-platform", "offscreen", "-x"} << 2 << "usage: nelkor-disk-investigator [IMAGE]";
    }
    void withoutADisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, lastLine);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both variables go, since either could lead the toolkit to the display of the person
        // running the tests.
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        // A -platform argument overrides this variable, so the rows that ask for offscreen get
        // past the display and fail on their arguments, with exit code 2 and not 1.
        environment.insert("QT_QPA_PLATFORM", "xcb");  // the desktop's window system, not the tests' offscreen one
        // A Wayland socket can be found by its default name in this folder even without
        // WAYLAND_DISPLAY, so the variable points to a folder that has none.
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder->Path().string()));
        program.setProcessEnvironment(environment);
        program.setStandardInputFile(QProcess::nullDevice());
        program.start(Program, arguments);
        // Also false when the program could not be started at all.
        QVERIFY(program.waitForFinished(60000));
        // Checked before the exit code, which means nothing after a crash. Qt itself aborts when
        // it cannot load a platform, so this also shows that the program noticed the lack of a
        // display first.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        const QStringList lines = QString::fromLocal8Bit(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        QVERIFY2(!lines.isEmpty(), "nothing on standard error");
        // Only the last line is compared, as the toolkit may write lines of its own before it.
        QCOMPARE(lines.last(), lastLine);
        // With no display the program's message must be the only line, with none of the toolkit's
        // beside it.
        if (exitCode == 1) QCOMPARE(lines.size(), 1);
    }

    // --help and --version answer on standard output and end the program,
    // with no display needed, after the toolkit's options too.
    void helpAndVersionAnswerWithoutADisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("--help") << QStringList{"--help"} << "usage: nelkor-disk-investigator [IMAGE]";
        QTest::newRow("--version") << QStringList{"--version"} << "nelkor-disk-investigator " NELKOR_VERSION;
        // Asks for xcb with no display and names an image as well: --help must win over both.
        QTest::newRow("--help after the toolkit's options and an image")
            << QStringList{"-platform", "xcb", "a.adf", "--help"} << "usage: nelkor-disk-investigator [IMAGE]";
    }
    void helpAndVersionAnswerWithoutADisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, firstLine);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.insert("QT_QPA_PLATFORM", "xcb");
        program.setProcessEnvironment(environment);
        program.setStandardInputFile(QProcess::nullDevice());
        program.start(Program, arguments);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        // The help may run to more lines; only the first is fixed here.
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()).split('\n').first(), firstLine);
        // Nothing may be said on standard error, so a complaint about the display fails the test
        // even when the answer is right.
        QCOMPARE(program.readAllStandardError(), QByteArray());
    }
};

QTEST_MAIN(StartUpTest)
#include "StartUpTest.moc"
