// The window as the user first meets it: its frame, controls, fonts, tab
// order, menu, dialogs, About box, exception display and end.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QListView>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <QToolButton>
#include <QTreeView>

#include "SampleImages.h"
#include "WindowCases.h"
#include "WindowDriver.h"
#include "platform/Application.h"

using nelkor::TMainForm;

namespace {

// The file names the dialog lists in its current folder.
QStringList ListedFiles(QFileDialog& dialog) {
    // The tests look up the dialog's parts by the object names Qt gives them, which exist only in
    // Qt's own dialog, not in a native one. Without the view the result is an empty list.
    auto* view = dialog.findChild<QListView*>("listView");
    QStringList names;
    if (!view) return names;
    // Rows are counted below the view's root index, which stands for the folder on show. The model
    // itself holds the whole tree of folders.
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
        // A row that is hidden or greyed out does not count as listed, since the user could not
        // choose it.
        if (!view->isRowHidden(row) && (index.flags() & Qt::ItemIsEnabled)) names << index.data().toString();
    }
    // Sorted, so that the expected lists do not depend on the order the view uses.
    names.sort();
    return names;
}

// Gives the entries in the order of the box, as the user reads them. If the box is not found, the
// loop condition is false at once and the list stays empty.
QStringList TypesOffered(QFileDialog& dialog) {
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    QStringList names;
    for (int i = 0; types && i < types->count(); ++i) names << types->itemText(i);
    return names;
}

// Clicks on a file in whichever of the dialog's views is showing.
void ClickListedFile(QFileDialog& dialog, const QString& name) {
    // The dialog holds both a list and a detail view, and a click on the hidden one would do
    // nothing useful, so the tree is used when the list is not visible.
    QAbstractItemView* view = dialog.findChild<QListView*>("listView");
    if (!view->isVisible()) view = dialog.findChild<QAbstractItemView*>("treeView");
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
        // visualRect is in viewport coordinates, so the click goes to the viewport, not to the
        // view around it. A name that is not listed gives no click at all.
        if (index.data().toString() == name) uitest::ClickAt(*view->viewport(), view->visualRect(index).center());
    }
}

QComboBox& TypeBox(QFileDialog& dialog) { return *dialog.findChild<QComboBox*>("fileTypeCombo"); }

// Whether a text fits, unclipped, into a button's room for its caption.
bool CaptionFits(QPushButton& button) {
    // The style decides how much of a button its border and margins take, so it is asked for the
    // rectangle left for the contents. The option needs the button's state, text and full
    // rectangle before that question makes sense.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.rect = button.rect();
    const QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    // With TextShowMnemonic the ampersand marks the underlined letter and takes no width: "&Up a
    // directory" is measured as "Up a directory".
    const QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    return text.width() <= room.width() && text.height() <= room.height();
}

// Measures in the widget's own font. A text exactly as wide as the room still fits. Unlike
// CaptionFits, it would count an ampersand as a character.
bool TextFits(const QWidget& widget, const QString& text, int room) {
    return widget.fontMetrics().horizontalAdvance(text) <= room;
}

}  // namespace

// Each test makes its own window as a local object, so no state of the window passes from one test
// to the next. What a dialog shows is noted inside the answer that runs in the dialog's loop, and
// is compared only after the dialog has closed.
class WindowLayoutTest : public QObject {
    Q_OBJECT

    // Each test works in a fresh folder, where the dialogs first open.
    std::unique_ptr<fixtures::ScratchFolder> folder;

    // Gives back the full path, ready to be typed into the open dialog by OpenImage.
    std::string Write(const std::string& name, const fixtures::Bytes& bytes) {
        fixtures::WriteFile(*folder / name, bytes);
        return (*folder / name).string();
    }

private slots:
    void initTestCase() { uitest::StartApplication(); }
    void init() {
        folder = std::make_unique<fixtures::ScratchFolder>();
        // Must come after the new folder exists and before a test shows a window, since the
        // dialogs start from the current folder.
        QDir::setCurrent(QString::fromStdString(folder->Path().string()));
    }

    void firstState() {
        const auto form = uitest::ShowMainWindow();
        QCOMPARE(uitest::Window(*form).windowTitle(), QString("Nelkor disk content-extractor"));
        // The program's name and the window's caption differ on purpose of this check:
        // "investigator" is the name that message captions use, "content-extractor" the one in the
        // window's frame.
        QCOMPARE(QApplication::applicationName(), QString("Nelkor disk investigator"));
        QCOMPARE(uitest::List(*form).count(), 0);
        QCOMPARE(uitest::Label(*form).text(), QString());
        QCOMPARE(uitest::Edit(*form, "Edit1").text(), QString());
        QVERIFY(uitest::Edit(*form, "Edit1").isReadOnly());
        QCOMPARE(uitest::Edit(*form, "Edit2").text(), QString());
        QVERIFY(!uitest::Edit(*form, "Edit2").isReadOnly());
        QCOMPARE(uitest::Button(*form, "Button2").text(), QString("&Up a directory"));
        QCOMPARE(uitest::Button(*form, "Button1").text(), QString("&Save to Win"));
        QVERIFY(!uitest::Button(*form, "Button2").isEnabled());
        QVERIFY(!uitest::Button(*form, "Button1").isEnabled());
    }

    void windowFrame() {
        const auto form = uitest::ShowMainWindow();
        QWidget& window = uitest::Window(*form);
        // frameGeometry includes the frame the window system draws, so this is the outer corner of
        // the window, not that of its contents.
        QCOMPARE(window.frameGeometry().topLeft(), QPoint(292, 156));

        auto* menuBar = window.findChild<QMenuBar*>();
        QVERIFY(menuBar && menuBar->isVisible());
        const QWidget& client = uitest::ClientArea(*form);
        QCOMPARE(client.size(), QSize(353, 317));
        // QRect's bottom is the last row inside the rectangle, hence the 1. A menu bar 22 pixels
        // high starting at 0 has its bottom at 21, so the client area starts at 22 and the window
        // is 22 + 317 = 339 high.
        QCOMPARE(client.y(), menuBar->geometry().bottom() + 1);
        QCOMPARE(window.size(), QSize(353, client.y() + 317));
        // Equal smallest and largest sizes keep the user from resizing the window, which goes with
        // the missing maximize button below.
        QCOMPARE(window.minimumSize(), window.size());
        QCOMPARE(window.maximumSize(), window.size());

        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    }

    void controlPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        for (const auto& control : uitest::cases::ControlPlaces) {
            QTest::newRow(control.Name) << QString(control.Name)
                                        << QRect(control.Left, control.Top, control.Width, control.Height);
        }
    }
    void controlPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        const auto form = uitest::ShowMainWindow();
        auto* control = uitest::ClientArea(*form).findChild<QWidget*>(name);
        QVERIFY(control);
        // geometry is relative to the parent, so the expected places hold only if the control sits
        // directly in the client area.
        QCOMPARE(control->parentWidget(), &uitest::ClientArea(*form));
        QCOMPARE(control->geometry(), place);
        QVERIFY(control->isVisible());
    }

    void fonts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("families");
        // Either family of a pair will do, as the fonts installed differ between machines.
        const QStringList sans{"MS Sans Serif", "Liberation Sans"};
        const QStringList mono{"Courier New", "Liberation Mono"};
        QTest::newRow("Edit1") << "Edit1" << sans;
        QTest::newRow("Label1") << "Label1" << sans;
        QTest::newRow("Button2") << "Button2" << sans;
        QTest::newRow("Button1") << "Button1" << sans;
        QTest::newRow("ListBox1") << "ListBox1" << mono;
        QTest::newRow("Edit2") << "Edit2" << mono;
    }
    void fonts() {
        QFETCH(QString, name);
        QFETCH(QStringList, families);
        const auto form = uitest::ShowMainWindow();
        auto* control = uitest::ClientArea(*form).findChild<QWidget*>(name);
        // QFontInfo describes the font really used for drawing, while the control's font only says
        // what was asked for. A missing family would otherwise pass unseen.
        const QFontInfo font(control->font());
        QVERIFY2(families.contains(font.family()), qPrintable(font.family()));
        QCOMPARE(font.pixelSize(), 11);
    }

    void captionsFitTheirButtons() {
        const auto form = uitest::ShowMainWindow();
        QVERIFY(CaptionFits(uitest::Button(*form, "Button2")));
        QVERIFY(CaptionFits(uitest::Button(*form, "Button1")));
    }

    void listColumnsAndLines() {
        const auto form = uitest::ShowMainWindow();
        QVERIFY(uitest::OpenImage(*form, Write("full.adf", uitest::FullAdfsImage())));
        QListWidget& list = uitest::List(*form);
        QCOMPARE(list.count(), 47);
        QCOMPARE(list.visualItemRect(list.item(0)), QRect(0, 0, 116, 14));
        // The second line lies under the first, not beside it: the list fills a column from top to
        // bottom before it starts the next.
        QCOMPARE(list.visualItemRect(list.item(1)), QRect(0, 14, 116, 14));
        // Lines beyond two columns go into a third, reached by scrolling.
        QTRY_VERIFY(list.horizontalScrollBar()->isVisible());
        // Read only after the scroll bar shows, because the bar shortens the viewport. With 16
        // whole lines to a column, item 16 starts the second column at x 116, and item 46 lies in
        // the third, at 2 * 116 = 232.
        const int perColumn = list.viewport()->height() / 14;
        QCOMPARE(list.visualItemRect(list.item(perColumn)).topLeft(), QPoint(116, 0));
        QVERIFY(list.visualItemRect(list.item(46)).left() >= 232);

        // No text is clipped: the format label, a list line, the details.
        QLabel& label = uitest::Label(*form);
        QCOMPARE(label.text(), QString("[ADFS]"));
        QVERIFY(TextFits(label, label.text(), label.width()));
        // Asks for four pixels less than the line's width, so the text must not merely touch the
        // edge.
        QVERIFY(TextFits(list, list.item(0)->text(), 116 - 4));
        uitest::ClickLine(list, 0);
        QLineEdit& details = uitest::Edit(*form, "Edit2");
        QVERIFY(!details.text().isEmpty());
        QVERIFY(TextFits(details, details.text(), details.width() - 6));
    }

    // 17 lines of 14 pixels fit the list's 249: two columns hold 34 entries
    // with no scroll bar. From the 35th the bar shows, and takes its height
    // from the columns.
    void listScrollsSidewaysOnlyPastTwoFullColumns_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("scrollBar");
        QTest::addColumn<QPoint>("lastLine");
        QTest::newRow("16 entries") << 16 << false << QPoint(0, 15 * 14);
        QTest::newRow("17 entries") << 17 << false << QPoint(0, 16 * 14);
        QTest::newRow("34 entries") << 34 << false << QPoint(116, 16 * 14);
        // With the bar shown only 16 lines fit a column. The 35th entry has index 34, and 34 - 2 *
        // 16 = 2, so it is the third line of the third column.
        QTest::newRow("35 entries") << 35 << true << QPoint(232, 2 * 14);
    }
    void listScrollsSidewaysOnlyPastTwoFullColumns() {
        QFETCH(int, entries);
        QFETCH(bool, scrollBar);
        QFETCH(QPoint, lastLine);
        const auto form = uitest::ShowMainWindow();
        QVERIFY(uitest::OpenImage(*form, Write("root.adf", uitest::FullAdfsImage(entries))));
        QListWidget& list = uitest::List(*form);
        QCOMPARE(list.count(), entries);
        QCOMPARE(list.horizontalScrollBar()->isVisible(), scrollBar);
        QCOMPARE(list.visualItemRect(list.item(entries - 1)).topLeft(), lastLine);
        // Holds before anything is clicked: the list opens at its beginning, even when the last
        // line is out of view.
        QVERIFY(list.viewport()->rect().contains(list.visualItemRect(list.item(0))));

        // Showing the last line scrolls the list only when not every line is in view.
        uitest::ClickLine(list, entries - 1);
        QVERIFY(list.item(entries - 1)->isSelected());
        // With 34 entries the value must stay 0, with 35 it must have moved. Comparing with the
        // same flag covers both cases.
        QCOMPARE(list.horizontalScrollBar()->value() > 0, scrollBar);
    }

    void tabOrder_data() {
        QTest::addColumn<bool>("buttonsEnabled");
        QTest::addColumn<QStringList>("order");
        for (const auto& tab : uitest::cases::TabCases) {
            QStringList order;
            for (const std::string& name : tab.Order) order << QString::fromStdString(name);
            QTest::newRow(tab.Name) << tab.ButtonsEnabled << order;
        }
    }
    void tabOrder() {
        QFETCH(bool, buttonsEnabled);
        QFETCH(QStringList, order);
        const auto form = uitest::ShowMainWindow();
        // No image is open, so both buttons start disabled. Tab passes over disabled controls, so
        // the expected order depends on this flag, and it is set before the first key.
        form->Button1.SetEnabled(buttonsEnabled);
        form->Button2.SetEnabled(buttonsEnabled);
        QCOMPARE(QApplication::focusWidget(), &uitest::List(*form));  // the first in the order has the focus
        for (const QString& next : order) {
            // The key goes to the window, not to a chosen control, so the window itself finds the
            // control with the focus and moves on from there. The list has the focus already, so
            // each order starts with the control after it.
            QTest::keyClick(uitest::Window(*form).windowHandle(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), next);
        }
    }

    void menus() {
        const auto form = uitest::ShowMainWindow();
        auto* bar = uitest::Window(*form).findChild<QMenuBar*>();
        QStringList seen;
        // Flattens the bar into one list, each menu's title followed by its items, so that a
        // single comparison checks texts, order and separators together.
        for (QAction* menu : bar->actions()) {
            seen << menu->text();
            for (QAction* item : menu->menu()->actions()) {
                seen << (item->isSeparator() ? QString("-") : item->text());
                // The items are reached by their underlined letters alone; a key combination set
                // on any of them would fail here.
                QVERIFY(item->shortcut().isEmpty());
            }
            QVERIFY(menu->shortcut().isEmpty());
        }
        QCOMPARE(seen, (QStringList{"&File", "&Open Nelkor disk", "-", "&Exit", "&Help", "&About"}));
    }

    void openDialog() {
        Write("a.adf", uitest::SampleAdfsImage());
        Write("b.img", fixtures::WorkedDfsExample());
        Write("c.txt", {1, 2, 3});
        // The listing goes by the ending of the name, so one content serves for all five. They
        // give the types 1, 1, 2 and 3 files, and the waits below rely on these numbers.
        for (const char* name : {"d.ssd", "e.dsd", "f.adl", "g.adm", "h.ads"}) Write(name, fixtures::WorkedDfsExample());
        const auto form = uitest::ShowMainWindow();
        QStringList typesOffered, firstListed, listedAsDfs, listedThird, listedFourth;
        QString title;
        bool open = false, existingOnly = false, ownWidget = false;
        // The answer only takes notes. A failed check in here would merely leave the lambda, with
        // the dialog still open, so the checks wait until Done has confirmed that the answer ran
        // to its end.
        const uitest::Answered answered = uitest::WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            title = dialog.windowTitle();
            open = dialog.acceptMode() == QFileDialog::AcceptOpen;
            existingOnly = dialog.fileMode() == QFileDialog::ExistingFile;
            ownWidget = dialog.testOption(QFileDialog::DontUseNativeDialog);
            typesOffered = TypesOffered(dialog);
            uitest::TypeNameAndEnter(dialog, QString::fromStdString(folder->Path().string()));  // go to the folder
            // The dialog fills its list in the background, so each reading waits first. If the
            // wait runs out, the notes hold the wrong names and the comparison after the dialog
            // fails.
            uitest::WaitFor([&] { return !ListedFiles(dialog).isEmpty(); });
            firstListed = ListedFiles(dialog);
            TypeBox(dialog).setFocus();
            QTest::keyClick(&TypeBox(dialog), Qt::Key_End);  // the last type, then the one before
            // Three files can only be the fourth type, so the wait cannot be satisfied by the list
            // from before. In the same way, two files mark the third type.
            uitest::WaitFor([&] { return ListedFiles(dialog).size() == 3; });
            listedFourth = ListedFiles(dialog);
            QTest::keyClick(&TypeBox(dialog), Qt::Key_Up);
            uitest::WaitFor([&] { return ListedFiles(dialog).size() == 2; });
            listedThird = ListedFiles(dialog);
            QTest::keyClick(&TypeBox(dialog), Qt::Key_Up);  // the user picks the second type
            // The count would not do here, since the first type also lists a single file, so the
            // wait asks for the name.
            uitest::WaitFor([&] { return ListedFiles(dialog) == QStringList{"b.img"}; });
            listedAsDfs = ListedFiles(dialog);
            ClickListedFile(dialog, "b.img");
            uitest::Click(*dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Open));
        });
        uitest::ChooseMenuItem(*form, Qt::Key_F, Qt::Key_O);
        QVERIFY(uitest::Done(answered));
        QCOMPARE(title, QString("Open Nelkor disk image"));
        QVERIFY(open && existingOnly && ownWidget);
        QCOMPARE(typesOffered, (QStringList{"ADFS disk image (*.adf)", "DFS disk image (*.img)",
                                            "DFS disk image (*.ssd *.dsd)", "ADFS disk image (*.adl *.adm *.ads)"}));
        QCOMPARE(firstListed, QStringList{"a.adf"});
        QCOMPARE(listedAsDfs, QStringList{"b.img"});
        QCOMPARE(listedThird, (QStringList{"d.ssd", "e.dsd"}));
        QCOMPARE(listedFourth, (QStringList{"f.adl", "g.adm", "h.ads"}));
        QCOMPARE(uitest::Window(*form).windowTitle(), QString("b.img - Nelkor disk content-extractor"));

        // Opened again, the dialog offers the path and the type chosen last.
        QString offeredName, offeredType, offeredFolder;
        const uitest::Answered again = uitest::WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            offeredName = uitest::NameBox(dialog).text();
            offeredType = TypeBox(dialog).currentText();
            offeredFolder = dialog.directory().absolutePath();
            uitest::Cancel(dialog);
        });
        uitest::ChooseMenuItem(*form, Qt::Key_F, Qt::Key_O);
        QVERIFY(uitest::Done(again));
        QCOMPARE(offeredName, QString("b.img"));
        QCOMPARE(offeredType, QString("DFS disk image (*.img)"));
        // The scratch folder's path may pass through a symbolic link, so it is resolved before it
        // is compared with the dialog's folder.
        QCOMPARE(offeredFolder, QDir(QString::fromStdString(folder->Path().string())).canonicalPath());
    }

    void openDialogShowsItsDetailsWhole() {
        Write("an image with a rather long name.adf", uitest::SampleAdfsImage());
        Write("full.adf", uitest::FullAdfsImage());
        const auto form = uitest::ShowMainWindow();
        QStringList cut;
        int rows = 0;
        const uitest::Answered answered = uitest::WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            uitest::TypeNameAndEnter(dialog, QString::fromStdString(folder->Path().string()));
            // The columns exist to the eye only in the detail view, so the dialog is switched to
            // it before anything is measured.
            uitest::Click(*dialog.findChild<QToolButton*>("detailModeButton"));
            const QTreeView& details = *dialog.findChild<QTreeView*>("treeView");
            const auto cell = [&](int row, int column) {
                return details.model()->index(row, column, details.rootIndex());
            };
            uitest::WaitFor([&] {  // the sizes come a moment after the names
                rows = details.model()->rowCount(details.rootIndex());
                // The row count is tested first, so the second row is asked for its size only once
                // it exists. The last count is kept in rows for the loops below.
                return rows == 2 && !cell(0, 1).data().toString().isEmpty() && !cell(1, 1).data().toString().isEmpty();
            });
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < details.header()->count(); ++column) {
                    const QModelIndex index = cell(row, column);
                    // A cell that wants more width than its column has would be shown shortened.
                    // Its text is collected, so a failure names what was cut.
                    if (details.sizeHintForIndex(index).width() > details.columnWidth(column)) cut << index.data().toString();
                }
            }
            // Each column can be wide enough while all together are not; then the last would be
            // seen only by scrolling.
            if (details.header()->length() > details.viewport()->width()) cut << "the columns pass the view's edge";
            uitest::Cancel(dialog);
        });
        uitest::ChooseMenuItem(*form, Qt::Key_F, Qt::Key_O);
        QVERIFY(uitest::Done(answered));
        // Checked before the list of cut texts, which would also be empty if no rows had been
        // measured.
        QCOMPARE(rows, 2);
        QCOMPARE(cut, QStringList{});
    }

    void saveDialog() {
        const auto form = uitest::ShowMainWindow();
        QVERIFY(uitest::OpenImage(*form, Write("sample.adf", uitest::SampleAdfsImage())));
        // Alt+S presses the button only while it is enabled, and at the root with nothing selected
        // it is not, so a file is chosen first.
        uitest::ClickLine(uitest::List(*form), 2);  // README
        QString title;
        QStringList types;
        bool saving = false, anyName = false, asksFirst = false, ownWidget = false;
        const uitest::Answered answered = uitest::WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            title = dialog.windowTitle();
            saving = dialog.acceptMode() == QFileDialog::AcceptSave;
            anyName = dialog.fileMode() == QFileDialog::AnyFile;
            asksFirst = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
            ownWidget = dialog.testOption(QFileDialog::DontUseNativeDialog);
            types = dialog.nameFilters();
            // Everything is read before this, as the dialog ends here. Cancelling also means that
            // no file is written.
            uitest::Cancel(dialog);
        });
        uitest::PressAlt(*form, Qt::Key_S);
        QVERIFY(uitest::Done(answered));
        // Compared through Qt's own translation, so the test holds in whatever language Qt shows
        // its dialogs.
        QCOMPARE(title, QFileDialog::tr("Save As"));
        QVERIFY(saving && anyName && asksFirst && ownWidget);
        // A dialog with no types set may report none or Qt's general entry for all files, and both
        // mean that no type is imposed on the name.
        QVERIFY(types.isEmpty() || types == QStringList{QFileDialog::tr("All Files (*)")});
    }

    void aboutBox() {
        const auto form = uitest::ShowMainWindow();
        uitest::MessageSeen seen;
        QPixmap picture;
        // NoteMessage does not keep the picture, so this test reads the box itself, before the
        // button closes it.
        const uitest::Answered answered = uitest::WhenShown<QMessageBox>([&](QMessageBox& box) {
            seen = {box.windowTitle(), box.text(), box.icon(), static_cast<int>(box.buttons().size())};
            picture = box.iconPixmap();
            uitest::Press(box, QMessageBox::Ok);
        });
        uitest::ChooseMenuItem(*form, Qt::Key_H, Qt::Key_A);
        QVERIFY(uitest::Done(answered));
        QCOMPARE(seen.Caption, QString::fromStdString(uitest::cases::AboutCaption));
        QCOMPARE(seen.Text, QString::fromStdString(uitest::cases::AboutText));
        QCOMPARE(seen.Icon, QMessageBox::NoIcon);
        // A message box can show a standard icon or a picture of its own. NoIcon rules out the
        // first and the null pixmap the second.
        QVERIFY(picture.isNull());
        QCOMPARE(seen.Buttons, 1);
    }

    void exceptionDisplayThenTheProgramGoesOn() {
        const auto form = uitest::ShowMainWindow();
        uitest::MessageSeen seen;
        // Arranged before the double-click, because the message box runs its own loop and the
        // click may not return until the box is answered.
        uitest::Answered answered = uitest::NoteMessage(seen);
        // No image is open, so the list is empty and the point lies on no line. The double-click
        // then asks for an entry that does not exist.
        uitest::DoubleClickAt(uitest::List(*form), {20, 20});
        QVERIFY(uitest::Done(answered));
        QCOMPARE(seen.Text, QString("List index out of bounds."));
        QCOMPARE(seen.Caption, QString("Nelkor disk investigator"));
        QCOMPARE(seen.Icon, QMessageBox::Critical);
        QCOMPARE(seen.Buttons, 1);

        // A second dialog, reached through the menu, shows that the window still handles input
        // after the error. The new caption proves that seen was filled again.
        answered = uitest::NoteMessage(seen);
        uitest::ChooseMenuItem(*form, Qt::Key_H, Qt::Key_A);
        QVERIFY(uitest::Done(answered));
        QCOMPARE(seen.Caption, QString("Nelkor disk content extractor v1.0"));
    }

    void icon() {
        // One picture, drawn at each size that a window's frame and the task
        // switcher show.
        const QList<QSize> sizes = {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
        for (const QSize& size : sizes) {
            const QString file = QString(":/icons/%1/nelkor-disk.png").arg(size.width());
            const QImage drawn(file);
            QVERIFY2(!drawn.isNull(), qPrintable(file));
            QCOMPARE(drawn.size(), size);
            QVERIFY(drawn.hasAlphaChannel());
            // Pixels count from 0, so the top right corner of the 16 pixel picture is (15, 0).
            QCOMPARE(drawn.pixelColor(size.width() - 1, 0).alpha(), 0);  // the disk's cut corner
            // The point scales with the picture: (8, 2) at 16 pixels, (32, 8) at 64.
            QCOMPARE(drawn.pixelColor(size.width() / 2, size.height() / 8).alpha(), 255);  // the shutter's slot
        }
        const auto form = uitest::ShowMainWindow();
        QList<QSize> offered = uitest::Window(*form).windowIcon().availableSizes();
        // Put into the order of sizes, since the icon promises none. The comparison then also
        // fails on a size too many.
        std::sort(offered.begin(), offered.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
        QCOMPARE(offered, sizes);
    }

    void theProgramEndsWithExitCodeZero_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("File, Exit") << true;
        QTest::newRow("the window's close button") << false;
    }
    void theProgramEndsWithExitCodeZero() {
        QFETCH(bool, byMenu);
        bool closing = false;
        // RunProgram returns only when the program has ended, so the lambda can safely use this
        // function's variables by reference.
        const int exitCode = uitest::RunProgram({}, [&](TMainForm& window) {
            closing = true;
            QCOMPARE(nelkor::platform::Application.Title(), std::string("Nelkor disk investigator"));
            if (byMenu) {
                uitest::ChooseMenuItem(window, Qt::Key_F, Qt::Key_E);
            } else {
                // Asks the window's handle to close, the way the frame's button does, and so does
                // not pass through the menu's code.
                uitest::Window(window).windowHandle()->close();
            }
        });
        QCOMPARE(exitCode, 0);
        // Shows that the window really appeared and was closed from here; an exit code of 0 alone
        // would not tell.
        QVERIFY(closing);
        // The pointer to the main window must be cleared by the end, so that nothing can reach a
        // window that is gone.
        QCOMPARE(nelkor::MainForm, nullptr);
    }
};

// Makes the program's main function, which runs the private slots as tests, each _data function
// supplying the rows for the test of the same name.
QTEST_MAIN(WindowLayoutTest)
#include "WindowLayoutTest.moc"
