// Files dropped on the window: one image opens as File, Open would open
// it; anything else is refused without a word.
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "SampleFiles.h"
#include "SampleImages.h"
#include "WindowDriver.h"

using nelkor::TMainForm;

namespace {

// The fields follow the order of Shown: caption, format, title, details, lines, then Up and Save.
// Both flags are false, as the root has no folder above it and nothing is selected yet. Shown
// compares as a whole, so a test against this value notices a change in any one of its fields.
const uitest::Shown SampleRootShown{"sample.adf - Nelkor disk content-extractor",
                                    "[ADFS]",
                                    "Collectors disk",
                                    "",
                                    {"Games      DLR", "Utilities  DLR", "README      WR", "Loader     LWR",
                                     "Runner     EDLR"},
                                    false,
                                    false};

}  // namespace

class WindowDropTest : public QObject {
    Q_OBJECT

    std::unique_ptr<fixtures::ScratchFolder> folder;
    std::unique_ptr<TMainForm> form;

    // Only builds the address and does not look at the disk, so a test can name a folder as well
    // as a file.
    QUrl File(const std::string& name) const {
        return QUrl::fromLocalFile(QString::fromStdString((*folder / name).string()));
    }

    // Where on the window a drop lands.
    QWidget& Place(const QString& name) const {
        // A name not listed here falls through to Button2, which is how "the button" is found. It
        // is disabled while the root is shown.
        if (name == "the list") return uitest::List(*form);
        if (name == "the details box") return uitest::Edit(*form, "Edit2");
        if (name == "the title box") return uitest::Edit(*form, "Edit1");
        return uitest::Button(*form, "Button2");
    }

private slots:
    void initTestCase() { uitest::StartApplication(); }
    void init() {
        // The new folder is made and entered before the assignment lets go of the one from the
        // test before.
        folder = uitest::EnterFreshFolder();
        uitest::PutSampleFiles(*folder);
        form = uitest::ShowMainWindow();
    }
    void cleanup() {
        QVERIFY(uitest::NoModalWindowLeft());
        form.reset();
    }

    void oneImageDroppedOpens_data() {
        QTest::addColumn<QString>("place");
        QTest::newRow("on the list") << "the list";
        QTest::newRow("on the details box, which takes typing") << "the details box";
        QTest::newRow("on the read-only title box") << "the title box";
        QTest::newRow("on a disabled button") << "the button";
    }
    void oneImageDroppedOpens() {
        QFETCH(QString, place);
        QMimeData dropped;
        // setUrls replaces the whole list, so the same object can carry the next drop without
        // keeping this file.
        dropped.setUrls({File("sample.adf")});
        QVERIFY(uitest::DragAndDrop(Place(place), dropped));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(uitest::WhatIsShown(*form), SampleRootShown);
        QCOMPARE(uitest::Edit(*form, "Edit2").text(), QString());  // no path typed into the box

        dropped.setUrls({File("utility.img")});  // a second image replaces the first
        QVERIFY(uitest::DragAndDrop(Place(place), dropped));
        QCOMPARE(uitest::Window(*form).windowTitle(), QString("utility.img - Nelkor disk content-extractor"));
        // The comparison is exact, including the spaces that pad each line.
        QCOMPARE(uitest::Lines(uitest::List(*form)), (QStringList{"$.LOADER     L", "W.DATA        "}));
    }

    void droppedFileThatCannotBeReadFails() {
        QMimeData dropped;
        dropped.setUrls({File("sample.adf")});
        QVERIFY(uitest::DragAndDrop(uitest::List(*form), dropped));
        dropped.setUrls({File("pipe.adf")});
        // A taken drop is not the same as an opened image: the driver reports true here although
        // reading fails, and the failure shows only in the window.
        QVERIFY(uitest::DragAndDrop(uitest::List(*form), dropped));
        QVERIFY(!QApplication::activeModalWidget());
        // Starts from what the first image showed and changes the title alone, so the test demands
        // that the caption and listing of sample.adf stay.
        uitest::Shown failed = SampleRootShown;
        failed.Title = "Failed";
        QCOMPARE(uitest::WhatIsShown(*form), failed);
    }

    void anythingElseDroppedIsRefused_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("text");
        QTest::newRow("a folder") << QStringList{"disks.adf"} << "" << "";
        QTest::newRow("two images") << QStringList{"sample.adf", "utility.img"} << "" << "";
        QTest::newRow("a web address") << QStringList{} << "https://nelkor-disk.example.org/utility.img" << "";
        QTest::newRow("the path of an image as text") << QStringList{} << "" << "utility.img";
    }
    void anythingElseDroppedIsRefused() {
        QFETCH(QStringList, files);
        QFETCH(QString, address);
        QFETCH(QString, text);
        QMimeData first;
        first.setUrls({File("sample.adf")});
        // An image is opened first so that a refused drop has something to spoil. On an empty
        // window, a wrongly cleared listing would go unnoticed.
        QVERIFY(uitest::DragAndDrop(uitest::List(*form), first));

        QMimeData dropped;
        QList<QUrl> urls;
        for (const QString& name : files) urls << File(name.toStdString());
        if (!address.isEmpty()) urls << QUrl(address);
        // Each kind of data is set only when its row has some, so the text row carries a path as
        // plain text and no list of addresses.
        if (!urls.isEmpty()) dropped.setUrls(urls);
        if (!text.isEmpty()) dropped.setText(File(text.toStdString()).toLocalFile());
        // The details box is editable, so it might take the text for itself. Text typed there
        // would show in Details and fail the comparison.
        for (const char* place : {"the list", "the details box"}) {
            QVERIFY2(!uitest::DragAndDrop(Place(place), dropped), place);
            QVERIFY(!QApplication::activeModalWidget());
            QCOMPARE(uitest::WhatIsShown(*form), SampleRootShown);
        }
    }
};

QTEST_MAIN(WindowDropTest)
#include "WindowDropTest.moc"
