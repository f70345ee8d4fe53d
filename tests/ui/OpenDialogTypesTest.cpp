// The open dialog's type column where several file types claim the name
// *.adf, as when the desktop knows another computer's .adf disks and ours
// by the "Hugo" at 0x201: each file is named by its content. The types are
// the test's own, given to the MIME database before Qt starts.
#include <QApplication>
#include <QDialogButtonBox>
#include <QMimeDatabase>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "SampleImages.h"
#include "WindowDriver.h"

namespace {

// Where content settles nothing, Qt takes the first type by name: the
// fallback type.
const char* const AdfTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
    "  <mime-type type=\"application/x-test-0-fallback\">\n"
    "    <comment>Test fallback type</comment>\n"
    "    <glob pattern=\"*.adf\"/>\n"
    "  </mime-type>\n"
    "  <mime-type type=\"application/x-test-adfs-image\">\n"
    "    <comment>Test ADFS image</comment>\n"
    "    <glob pattern=\"*.adf\"/>\n"
    "    <magic priority=\"80\"><match type=\"string\" offset=\"513\" value=\"Hugo\"/></magic>\n"
    "  </mime-type>\n"
    "  <mime-type type=\"application/x-test-other-image\">\n"
    "    <comment>Test other image</comment>\n"
    "    <glob pattern=\"*.adf\"/>\n"
    "    <magic priority=\"80\"><match type=\"string\" offset=\"0\" value=\"NKOTHERIMAGE\"/></magic>\n"
    "  </mime-type>\n"
    "</mime-info>\n";

}  // namespace

class OpenDialogTypesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<fixtures::ScratchFolder> folder;

private slots:
    // StartApplication comes first because the slots after it build windows, and QtTest runs
    // initTestCase before any of them.
    void initTestCase() { uitest::StartApplication(); }

    void eachAdfFileIsNamedByItsContent() {
        folder = uitest::EnterFreshFolder();
        fixtures::WriteFile(*folder / "adfs.adf", uitest::SampleAdfsImage());
        fixtures::Bytes other(0x400, 0);
        // This file carries the marker at offset 0 that the other-image type asks for and has
        // zeros at 0x201, so one magic rule matches and the ADFS one does not.
        fixtures::PutText(other, 0, "NKOTHERIMAGE");
        fixtures::WriteFile(*folder / "other.adf", other);
        // All zeros match neither magic rule, which leaves only the *.adf pattern to decide by.
        fixtures::WriteFile(*folder / "zeros.adf", fixtures::Bytes(0x400, 0));
        // Shows that the database has read the test's own types. If it had not, the comparisons at
        // the end would fail without telling why.
        QCOMPARE(QMimeDatabase().mimeTypeForName("application/x-test-adfs-image").comment(), QString("Test ADFS image"));

        const auto form = uitest::ShowMainWindow();
        QMap<QString, QString> types;
        const uitest::Answered answered = uitest::WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            // These object names belong to Qt's own file dialog. A native dialog would have no
            // such children, and the dereferences would be of null.
            uitest::Click(*dialog.findChild<QToolButton*>("detailModeButton"));
            const QTreeView& details = *dialog.findChild<QTreeView*>("treeView");
            // The file model fills its rows in the background, so each call reads the folder again
            // from nothing. Rows whose type is still empty are left out, and the count reaches 3
            // only when every file written above has its type.
            const auto typesShown = [&] {
                types.clear();
                const QModelIndex root = details.rootIndex();
                for (int row = 0; row < details.model()->rowCount(root); ++row) {
                    // Column 2 of Qt's file system model is the type, and column 0 the name.
                    const QString type = details.model()->index(row, 2, root).data().toString();
                    if (!type.isEmpty()) types[details.model()->index(row, 0, root).data().toString()] = type;
                }
                return types.size() == 3;
            };
            // The result is not looked at here: if the types never arrive, value() gives an empty
            // string below and the comparison fails there.
            uitest::WaitFor(typesShown);
            uitest::Cancel(dialog);
        });
        uitest::ChooseMenuItem(*form, Qt::Key_F, Qt::Key_O);
        QVERIFY(uitest::Done(answered));
        QCOMPARE(types.value("adfs.adf"), QString("Test ADFS image"));
        QCOMPARE(types.value("other.adf"), QString("Test other image"));
        QCOMPARE(types.value("zeros.adf"), QString("Test fallback type"));
    }
};

// A main of its own in place of QTEST_MAIN, because the environment must be set before the
// application exists. The folder is declared first, so it is destroyed after the application and
// the test.
int main(int argc, char** argv) {
    const fixtures::ScratchFolder data;
    // The MIME database reads its XML packages from mime/packages under each XDG data folder, so
    // the file has to lie at exactly this depth.
    std::filesystem::create_directories(data / "mime" / "packages");
    const std::string types = AdfTypes;
    fixtures::WriteFile(data / "mime" / "packages" / "test-types.xml", fixtures::Bytes(types.begin(), types.end()));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.Path().string()));
    QApplication application(argc, argv);
    OpenDialogTypesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "OpenDialogTypesTest.moc"
