// The list's menu and the viewer window, driven as a person would: opened by
// a right-click and by the menu key, switched between BASIC, text, hex and
// picture, copied from, resized and closed; Save to Win from the menu; what the menu
// offers where nothing can be viewed; an entry that runs past the image.
#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "views/EntryView.h"
#include "ViewText.h"
#include "WindowPlace.h"
#include "SampleImages.h"
#include "WindowCases.h"
#include "WindowDriver.h"

using fixtures::Bytes;
using nelkor::TMainForm;
using nelkor::ViewKind;
using uitest::List;

namespace {

using namespace uitest::cases::viewer;

// A rectangle as a failed check tells of it.
QString Shown(const QRect& rect) {
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The expected text comes from fixtures::ViewText, so a check compares the viewer with that
// rendering of the same bytes. load is the address of the first byte given, not of the entry,
// which matters when only a part is passed.
QString ViewOf(ViewKind kind, const Bytes& bytes, std::uint32_t load) {
    return QString::fromStdString(fixtures::ViewText(kind, bytes, load));
}

// How the list's menu is asked for; or F3 instead, which views at once.
enum class MenuBy { RightClick, MenuKey, F3 };

// The viewer's widgets, found by their names.
struct Viewer {
    // Null when no viewer opened. The accessors below dereference it without asking, so a test
    // checks Window before it calls any of them.
    QWidget* Window = nullptr;
    QRadioButton& Radio(const char* name) const { return *Window->findChild<QRadioButton*>(name); }
    QPlainTextEdit& Text() const { return *Window->findChild<QPlainTextEdit*>("ViewMemo"); }
    QLabel& Note() const { return *Window->findChild<QLabel*>("NoteLabel"); }
    QPushButton& Copy() const { return *Window->findChild<QPushButton*>("CopyButton"); }
    QWidget& Picture() const { return *Window->findChild<QWidget*>("PictureBox"); }
    // Goes through the four radios in turn and gives the object name of the first one checked, or
    // an empty string when none is, so that a failed comparison tells which kind was on show.
    QString Checked() const {
        for (const char* name : {"BasicRadio", "TextRadio", "HexRadio", "PictureRadio"}) {
            if (Radio(name).isChecked()) return name;
        }
        return {};
    }
};

// Whether the picture box shows the screen's picture as large as fits, its
// shape kept and centred: each of the ScreenPoints in its colour where the
// picture, scaled, puts it.
bool ShowsTheScreen(QWidget& box) {
    // The box is rendered as it stands now, so a caller that has just resized the window must
    // first wait until the box has its new size.
    const QImage shot = box.grab().toImage();
    const QSize fitted = QSize(ScreenPictureWidth, ScreenPictureHeight).scaled(box.size(), Qt::KeepAspectRatio);
    if (fitted.width() != box.width() && fitted.height() != box.height()) return false;
    // The space left over is halved on both sides. A 320 by 256 picture in a box 400 by 256 gets
    // left = 40 and top = 0.
    const int left = (box.width() - fitted.width()) / 2, top = (box.height() - fitted.height()) / 2;
    for (const PicturePoint& point : ScreenPoints) {
        // A point is given in the picture's own pixels and scaled by the fitted size. With a
        // picture 640 wide fitted to 320, X = 100 falls 50 pixels to the right of left.
        const QColor colour = shot.pixelColor(left + point.X * fitted.width() / ScreenPictureWidth,
                                              top + point.Y * fitted.height() / ScreenPictureHeight);
        // The colours must match exactly, with no tolerance, so a point where scaling blends
        // neighbouring pixels would fail. Points added to ScreenPoints belong well inside an area
        // of one colour.
        if (colour != QColor(point.Red, point.Green, point.Blue)) {
            qWarning("at (%d, %d) of the picture: %s", point.X, point.Y, qPrintable(colour.name()));
            return false;
        }
    }
    return true;
}

}  // namespace

// Lets TRect travel through the test tables as a column type, as placeBesideAWindow needs. The
// macro has to stand outside every namespace.
Q_DECLARE_METATYPE(nelkor::platform::TRect)

class ViewerWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<fixtures::ScratchFolder> folder;
    // Declared after folder so that it is destroyed first: members go in reverse order, and the
    // window is gone before the folder it opened images from.
    std::unique_ptr<TMainForm> form;

    // Writes the image into the scratch folder and has the main window open it. True does not mean
    // that the image loaded: the pipe in nothingToViewOffersNothing gets true as well, and the
    // test then finds "Failed" in Edit1.
    bool Open(const std::string& name, const Bytes& bytes) {
        fixtures::WriteFile(*folder / name, bytes);
        return uitest::OpenImage(*form, (*folder / name).string());
    }

    // The top-level windows on the screen other than the main window.
    QList<QWidget*> OtherWindows() const {
        // Qt lists hidden top-level widgets too, so only visible ones are taken; a viewer that is
        // closed but not yet deleted counts as gone. Menus are left out because a popped-up menu
        // is a top-level widget as well, and View would take it for a viewer.
        QList<QWidget*> windows;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window != &uitest::Window(*form) && !qobject_cast<QMenu*>(window)) windows << window;
        }
        return windows;
    }

    // Pops up the list's menu over line, as by.
    QMenu* MenuOver(int line, MenuBy by) {
        if (by == MenuBy::RightClick) {
            uitest::RightClickLine(List(*form), line);
        } else {
            // The menu key carries no position, so the line has to be selected by a click first. A
            // right-click needs no such step, as it selects the line itself. F3 is dealt with in
            // View and does not come here.
            uitest::ClickLine(List(*form), line);
            uitest::PressMenuKey(List(*form));
        }
        return uitest::PoppedUpMenu();
    }

    // Chooses an item by the letter marked with & in its caption, V for "&View" and S for "&Save
    // to Win". The key goes to the menu's native window, which exists only once the menu has been
    // shown.
    static void Choose(QMenu& menu, Qt::Key letter) { QTest::keyClick(menu.windowHandle(), letter); }

    // The line's entry viewed from the menu popped up by a right-click.
    Viewer View(int line, MenuBy by = MenuBy::RightClick) {
        // Noted before anything is pressed, so that the new viewer can be told from those already
        // open, as when viewerOutlivesTheImageItCameFrom opens a second one.
        const QList<QWidget*> before = OtherWindows();
        if (by == MenuBy::F3) {
            uitest::ClickLine(List(*form), line);
            QTest::keyClick(&List(*form), Qt::Key_F3);
        } else {
            QMenu* menu = MenuOver(line, by);
            if (!menu) return {};
            Choose(*menu, Qt::Key_V);
        }
        QWidget* opened = nullptr;
        // The window may appear some time after the key, so this polls for one that was not there
        // before. If none comes in time, opened stays null and the caller gets a Viewer without a
        // Window; f3ViewsOnlyWhatViewOffers counts on that.
        uitest::WaitFor([&] {
            for (QWidget* window : OtherWindows()) {
                if (!before.contains(window)) opened = window;
            }
            return opened != nullptr;
        });
        return {opened};
    }

    QStringList FilesInFolder() const { return uitest::FileNames(*folder); }

private slots:
    void initTestCase() { uitest::StartApplication(); }
    void init() {
        folder = uitest::EnterFreshFolder();
        form = uitest::ShowMainWindow();
    }
    void cleanup() {
        QVERIFY(uitest::NoModalWindowLeft());
        // A test that stopped early may have left its menu up. It is closed before the main window
        // it belongs to is destroyed.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        form.reset();
        QVERIFY(OtherWindows().isEmpty());  // the viewers go with the main window
    }

    void menuOffersViewAndSave_data() {
        QTest::addColumn<MenuBy>("by");
        QTest::newRow("right-click") << MenuBy::RightClick;
        QTest::newRow("menu key") << MenuBy::MenuKey;
    }
    void menuOffersViewAndSave() {
        QFETCH(MenuBy, by);
        QVERIFY(Open("views.ssd", Image()));
        // Another line is selected first, so the checks below prove that asking for the menu moved
        // the selection to NotesLine.
        uitest::ClickLine(List(*form), CodeLine);
        QMenu* menu = MenuOver(NotesLine, by);
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QString("PopupMenu1"));
        QStringList captions;
        for (const QAction* action : menu->actions()) {
            QVERIFY(action->isEnabled());
            captions << action->text();
        }
        QCOMPARE(captions, (QStringList{"&View", "&Save to Win\u2026"}));
        // The line the menu is over is the selected one, its details shown.
        QCOMPARE(List(*form).currentRow(), int(NotesLine));
        // In a Qt list the current row and the selected row are separate states, so both are
        // checked.
        QVERIFY(List(*form).item(NotesLine)->isSelected());
        QCOMPARE(uitest::Edit(*form, "Edit2").text(), QString("$.NOTES         00000000 00000000 000010 0004"));
        QVERIFY(uitest::Button(*form, "Button1").isEnabled());
        menu->close();
        QVERIFY(OtherWindows().isEmpty());
    }

    void viewerOpensOnTheAutoView_data() {
        QTest::addColumn<MenuBy>("by");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("text");
        for (const AutoView& view : AutoViews) {
            // Every entry of AutoViews gives two rows, one for each way to the menu, with how
            // added to the name to keep the row names apart.
            for (const auto& [by, how] :
                 {std::pair{MenuBy::RightClick, ", by right-click"}, std::pair{MenuBy::MenuKey, ", by the menu key"}}) {
                QTest::newRow((std::string(view.Name) + how).c_str()) << by << view.Line << QString(view.Caption)
                                                                      << QString(view.Checked)
                                                                      << QString::fromStdString(view.Text);
            }
        }
    }
    void viewerOpensOnTheAutoView() {
        QFETCH(MenuBy, by);
        QFETCH(int, line);
        QFETCH(QString, caption);
        QFETCH(QString, checked);
        QFETCH(QString, text);
        QVERIFY(Open("views.ssd", Image()));
        // Taken before View clicks on a line, so it holds the window as it was with the image just
        // opened.
        const uitest::Shown before = uitest::WhatIsShown(*form);
        const Viewer viewer = View(line, by);
        QVERIFY(viewer.Window);
        QCOMPARE(viewer.Window->windowTitle(), caption);
        QCOMPARE(viewer.Checked(), checked);
        QCOMPARE(viewer.Text().toPlainText(), text);
        QVERIFY(viewer.Text().isReadOnly());
        QCOMPARE(viewer.Text().font().family(), QString("Liberation Mono"));
        // A viewer with nothing to remark on may either hide the label or leave it empty.
        QVERIFY(!viewer.Note().isVisible() || viewer.Note().text().isEmpty());
        // Not modal: the main window goes on taking clicks while it is open.
        QVERIFY(!QApplication::activeModalWidget());
        // The line clicked must differ from the one being viewed: it is CutLine, or ProgLine when
        // CutLine itself is on view.
        uitest::ClickLine(List(*form), line == CutLine ? ProgLine : CutLine);
        QVERIFY(uitest::WhatIsShown(*form).Details != before.Details);
        // Closed by its close button, it is gone, and the main window is as it was.
        viewer.Window->close();
        QVERIFY(!viewer.Window->isVisible());
        QVERIFY(OtherWindows().isEmpty());
        uitest::ClickLine(List(*form), line);
        // Only Lines is compared. A line is selected by now and none was when before was taken, so
        // the details are bound to differ.
        QCOMPARE(uitest::WhatIsShown(*form).Lines, before.Lines);
    }

    void viewerOpensBesideTheMainWindow_data() {
        // The way of asking is kept as a plain int in this table and turned back into MenuBy where
        // View is called.
        QTest::addColumn<int>("by");
        QTest::newRow("from the menu") << int(MenuBy::RightClick);
        QTest::newRow("by F3") << int(MenuBy::F3);
    }
    void viewerOpensBesideTheMainWindow() {
        QFETCH(int, by);
        QVERIFY(Open("views.ssd", Image()));
        const Viewer viewer = View(ProgLine, MenuBy(by));
        QVERIFY(viewer.Window);
        QCOMPARE(viewer.Window->windowTitle(), QString("$.PROG"));
        // The frame geometry counts the title bar and borders, so windows whose contents are apart
        // but whose frames overlap would fail.
        const QRect main = uitest::Window(*form).frameGeometry();
        const QRect frame = viewer.Window->frameGeometry();
        QVERIFY2(!main.intersects(frame), qPrintable(Shown(frame)));
        // The available geometry leaves out panels and docks, so the whole frame, title bar
        // included, must be within reach.
        QVERIFY(viewer.Window->screen()->availableGeometry().contains(frame));
    }

    // F3 views only a file on the line selected, as the menu's View.
    void f3ViewsOnlyWhatViewOffers() {
        QVERIFY(Open("views.ssd", Image()));
        QTest::keyClick(&List(*form), Qt::Key_F3);  // no line selected
        // A viewer might open a moment after the key; without the pause the check could pass
        // before it had a chance to appear.
        QTest::qWait(100);
        QVERIFY(OtherWindows().isEmpty());
        QVERIFY(Open("sample.adf", uitest::SampleAdfsImage()));
        const Viewer viewer = View(0, MenuBy::F3);  // Games, a directory
        QVERIFY(!viewer.Window);
    }

    void placeBesideAWindow_data() {
        using nelkor::platform::TRect;
        // A TRect is left, top, width and height, not two corners. The rows expect a gap of 8
        // pixels between the windows.
        QTest::addColumn<TRect>("beside");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<TRect>("screen");
        QTest::addColumn<TRect>("place");
        const TRect screen{0, 0, 1600, 1000};
        // The place is one gap past the right edge, 100 + 300 + 8 = 408, with the tops level; it
        // ends at 808, well within 1600.
        QTest::newRow("room on the right") << TRect{100, 100, 300, 300} << 400 << 300 << screen << TRect{408, 100, 400, 300};
        // On the right it would end at 1100 + 300 + 8 + 400 = 1808, past 1600, so it goes to the
        // left: 1100 - 8 - 400 = 692.
        QTest::newRow("room on the left only") << TRect{1100, 100, 300, 300} << 400 << 300 << screen << TRect{692, 100, 400, 300};
        // The right would need 500 + 700 + 8 + 600 = 1808 of 1300, and the left would start at 500
        // - 8 - 600 = -108. Below, it starts at 100 + 300 + 8 = 408 and ends at 908 of 1000.
        QTest::newRow("room below only") << TRect{500, 100, 700, 300} << 600 << 500 << TRect{0, 0, 1300, 1000}
                                         << TRect{500, 408, 600, 500};
        // There is room on the right, but with the tops level it would end at 700 + 500 = 1200.
        // The top moves up to 1000 - 500 = 500.
        QTest::newRow("low on the screen: moved up onto it") << TRect{100, 700, 300, 290} << 400 << 500 << screen
                                                             << TRect{408, 500, 400, 500};
        // The screen starts at 1600, 30, so its right edge is 3200 and not 1600. Taking the width
        // for the edge would wrongly reject 1700 + 300 + 8 = 2008.
        QTest::newRow("a screen beside another, under a panel") << TRect{1700, 40, 300, 300} << 400 << 300
                                                                << TRect{1600, 30, 1600, 1000} << TRect{2008, 40, 400, 300};
        // No side has room. Against the bottom edge the top is 768 - 470 = 298, which covers 521 -
        // 298 = 223 rows of the other window; against the top edge it would cover 470 - 156 = 314.
        QTest::newRow("room nowhere: covering the least") << TRect{292, 156, 361, 365} << 650 << 470 << TRect{0, 0, 1024, 768}
                                                          << TRect{292, 298, 650, 470};
        // A size that cannot fit is cut down to the screen's, so the place is the screen itself.
        QTest::newRow("larger than the screen") << TRect{0, 0, 300, 200} << 2000 << 1200 << screen << screen;
    }
    void placeBesideAWindow() {
        using nelkor::platform::TRect;
        QFETCH(TRect, beside);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(TRect, screen);
        QFETCH(TRect, place);
        // PlaceBeside works on numbers alone, so screens that the test machine does not have can
        // be tried.
        const TRect placed = nelkor::PlaceBeside(beside, width, height, screen);
        QVERIFY2(placed == place, qPrintable(Shown({placed.Left, placed.Top, placed.Width, placed.Height})));
    }

    void viewerSwitchesKindsAndCopies() {
        QVERIFY(Open("views.ssd", Image()));
        const Viewer viewer = View(ProgLine);
        QVERIFY(viewer.Window);
        struct Step {
            const char* radio;
            ViewKind kind;
        };
        // The program opens in BASIC, so starting with hex and ending with BASIC makes each click
        // a real change of kind.
        for (const Step step : {Step{"HexRadio", ViewKind::Hex}, Step{"TextRadio", ViewKind::Text},
                                Step{"BasicRadio", ViewKind::Basic}}) {
            uitest::Click(viewer.Radio(step.radio));
            QCOMPARE(viewer.Checked(), QString(step.radio));
            QCOMPARE(viewer.Text().toPlainText(), ViewOf(step.kind, Program, 0x1900));
            // Emptied first, so that the text read back can only come from this click on Copy.
            QApplication::clipboard()->clear();
            uitest::Click(viewer.Copy());
            QCOMPARE(QApplication::clipboard()->text(), ViewOf(step.kind, Program, 0x1900));
        }
        // The accelerators choose the kinds too, a moment after the key.
        QTest::keyClick(viewer.Window->windowHandle(), Qt::Key_H, Qt::AltModifier);
        QVERIFY(uitest::WaitFor([&] { return viewer.Checked() == "HexRadio"; }));
        QCOMPARE(viewer.Text().toPlainText(), QString::fromStdString(ProgramHex));
        QCOMPARE(FilesInFolder(), QStringList{"views.ssd"});  // the viewer writes nothing
    }

    // A screen opens drawn, scaled to the window as it is resized; the
    // other kinds show its bytes in words, and Copy copies only words.
    void viewerDrawsAScreenScaledToItsWindow() {
        QVERIFY(Open("views.ssd", Image()));
        const Viewer viewer = View(ScreenLine);
        QVERIFY(viewer.Window);
        QCOMPARE(viewer.Checked(), QString("PictureRadio"));
        QCOMPARE(viewer.Note().text(), QString::fromStdString(ScreenNote));
        QVERIFY(!viewer.Copy().isEnabled());
        // The text and the picture take turns in the same window: the one not in use is squeezed
        // to no width, hence the checks on width and not on visibility.
        QCOMPARE(viewer.Text().width(), 0);
        QVERIFY(viewer.Picture().width() > 0);
        QVERIFY(ShowsTheScreen(viewer.Picture()));
        // The changes add up. The window is first 300 wider, then at its first width but 260
        // taller, then 200 narrower and 40 shorter than at the start, so the picture is tried in
        // boxes of different shapes.
        for (const QSize change : {QSize(300, 0), QSize(-300, 260), QSize(-200, -300)}) {
            const QSize before = viewer.Picture().size();
            viewer.Window->resize(viewer.Window->size() + change);
            // The new size arrives through the event loop, so it is waited for. The box must take
            // up the whole change, with nothing going to the controls around it.
            QVERIFY(uitest::WaitFor([&] { return viewer.Picture().size() == before + change; }));
            QVERIFY(ShowsTheScreen(viewer.Picture()));
        }
        uitest::Click(viewer.Radio("TextRadio"));
        QCOMPARE(viewer.Text().toPlainText(), ViewOf(ViewKind::Text, fixtures::TitlePage(), 0x7C00));
        QCOMPARE(viewer.Picture().width(), 0);
        QVERIFY(viewer.Copy().isEnabled());
        QVERIFY(viewer.Note().text().isEmpty());
        QTest::keyClick(viewer.Window->windowHandle(), Qt::Key_I, Qt::AltModifier);
        QVERIFY(uitest::WaitFor([&] { return viewer.Checked() == "PictureRadio"; }));
        QVERIFY(ShowsTheScreen(viewer.Picture()));
        // Going back to the picture also empties the text box, so no words from the kind shown
        // before stay behind.
        QVERIFY(viewer.Text().toPlainText().isEmpty());
    }

    // Any entry can be drawn: a program, in the mode its size says.
    void viewerDrawsAnyEntryAsAScreen() {
        QVERIFY(Open("views.ssd", Image()));
        const Viewer viewer = View(ProgLine);
        QVERIFY(viewer.Window);
        QCOMPARE(viewer.Checked(), QString("BasicRadio"));
        uitest::Click(viewer.Radio("PictureRadio"));
        QCOMPARE(viewer.Note().text(), QString("Drawn as MODE 7 (24 bytes, no more than its screen holds)."));
        QVERIFY(viewer.Picture().width() > 0);
    }

    void viewerResizesItsText() {
        QVERIFY(Open("views.ssd", Image()));
        const Viewer viewer = View(ProgLine);
        QVERIFY(viewer.Window);
        // Equal minimum and maximum sizes would mean a window of fixed size.
        QVERIFY(viewer.Window->minimumSize() != viewer.Window->maximumSize());
        const QSize before = viewer.Text().size();
        viewer.Window->resize(viewer.Window->size() + QSize(120, 80));
        QVERIFY(uitest::WaitFor([&] { return viewer.Text().size() == before + QSize(120, 80); }));
        // Copy stays at the right-hand edge.
        QCOMPARE(viewer.Copy().geometry().right() + 8, viewer.Copy().parentWidget()->width() - 1);
    }

    // The bytes before the end of the image, and a note that says so.
    void entryPastTheEndIsShownUpToTheEnd() {
        const Bytes image = Image();
        QVERIFY(Open("views.ssd", image));
        const Viewer viewer = View(CutLine);
        QVERIFY(viewer.Window);
        QCOMPARE(viewer.Window->windowTitle(), QString("$.CUT"));
        QVERIFY(viewer.Note().isVisible());
        QCOMPARE(viewer.Note().text(),
                 QString("The entry's data runs past the end of the disk image: shown up to the end, 256 of its 456 bytes."));
        // The note has a strip of its own above the text and must not cover the first line.
        QVERIFY(viewer.Note().geometry().bottom() < viewer.Text().geometry().top());
        // What the image still holds of the entry: from the start of its first sector, at 256
        // bytes a sector, to the end of the file.
        const Bytes held(image.begin() + CutSector * 256, image.end());
        QCOMPARE(viewer.Checked(), QString("TextRadio"));
        QCOMPARE(viewer.Text().toPlainText(), ViewOf(ViewKind::Text, held, 0x3000));
        uitest::Click(viewer.Radio("HexRadio"));
        QCOMPARE(viewer.Text().toPlainText(), ViewOf(ViewKind::Hex, held, 0x3000));
    }

    // An entry of more than a page is shown a page at a time, the note
    // saying which bytes; Next and Previous move between the pages.
    void aLongEntryIsShownAPageAtATime() {
        // Two full pages of 65,536 bytes and a last one of 1,000, so that a first, a middle and a
        // short last page all occur.
        constexpr std::uint32_t length = 2 * 65536 + 1000;
        Bytes image = fixtures::AdfsImage("Long", {{"Dump", "R", 0x8000, 0, length, 7}}, 7 * 256 + length);
        // The pattern repeats every 768 bytes, which does not divide 65,536, so the pages differ:
        // the first starts with byte 85 and the second with 170. A viewer stuck on one page would
        // be noticed.
        for (std::size_t i = 7 * 256; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7 / 3);
        QVERIFY(Open("long.adf", image));
        const Viewer viewer = View(0);
        QVERIFY(viewer.Window);
        QCOMPARE(viewer.Checked(), QString("HexRadio"));
        auto* previous = viewer.Window->findChild<QPushButton*>("PreviousButton");
        auto* next = viewer.Window->findChild<QPushButton*>("NextButton");
        // The expected text of one page. from and to count from the start of the entry, whose data
        // begins at sector 7, and the load address moves on with the page: the second one starts
        // at 0x8000 + 65536 = 0x18000.
        const auto page = [&](std::size_t from, std::size_t to) {
            return ViewOf(ViewKind::Hex, Bytes(image.begin() + 7 * 256 + from, image.begin() + 7 * 256 + to),
                          static_cast<std::uint32_t>(0x8000 + from));
        };
        struct Step {
            // Null for the first step, which checks the viewer as it opened.
            QPushButton* click;
            std::size_t from, to;
            const char* note;
        };
        // The order matters, as each step starts from the page the one before it left: forward to
        // the last page, then one back.
        const Step steps[] = {
            {nullptr, 0, 65536, "Bytes 0 to 65,536 of 132,072 shown; Previous and Next show the rest."},
            {next, 65536, 131072, "Bytes 65,536 to 131,072 of 132,072 shown; Previous and Next show the rest."},
            {next, 131072, length, "Bytes 131,072 to 132,072 of 132,072 shown; Previous and Next show the rest."},
            {previous, 65536, 131072, "Bytes 65,536 to 131,072 of 132,072 shown; Previous and Next show the rest."},
        };
        for (const Step& step : steps) {
            if (step.click) uitest::Click(*step.click);
            QCOMPARE(viewer.Text().toPlainText(), page(step.from, step.to));
            QCOMPARE(viewer.Note().text(), QString(step.note));
            QCOMPARE(previous->isEnabled(), step.from > 0);
            // Next goes grey exactly when the page ends at the entry's last byte, as in the third
            // step, where to is 132,072.
            QCOMPARE(next->isEnabled(), step.to < length);
        }
        QVERIFY(previous->geometry().bottom() < viewer.Text().geometry().top());
        // Another kind starts again at the first page.
        uitest::Click(viewer.Radio("TextRadio"));
        QVERIFY(!previous->isEnabled());
        // Only the beginning is compared, which leaves open where the first page of text ends,
        // anywhere from 65,500 to 65,599.
        QVERIFY(viewer.Note().text().startsWith("Bytes 0 to 65,5"));
    }

    void saveFromTheMenuSavesByteExact() {
        QVERIFY(Open("views.ssd", Image()));
        QMenu* menu = MenuOver(ProgLine, MenuBy::RightClick);
        QVERIFY(menu);
        const QString target = QString::fromStdString((*folder / "saved.bas").string());
        // The answer is set up before the key is pressed, because a modal dialog opened by the key
        // could hold the test inside Choose until someone answers it.
        const uitest::Answered answered =
            uitest::WhenShown<QFileDialog>([&](QFileDialog& dialog) { uitest::TypeNameAndEnter(dialog, target); });
        Choose(*menu, Qt::Key_S);
        // The file is read only after the dialog has been answered; before that it need not exist.
        QVERIFY(uitest::Done(answered));
        QVERIFY(uitest::NoModalWindowLeft());
        QCOMPARE(fixtures::ReadFile(*folder / "saved.bas"), Program);
        QVERIFY(OtherWindows().isEmpty());
    }

    void saveFromTheMenuRefusesAnEntryPastTheEnd() {
        QVERIFY(Open("views.ssd", Image()));
        QMenu* menu = MenuOver(CutLine, MenuBy::RightClick);
        QVERIFY(menu);
        // Filled in when the message box appears, so it must outlive the wait and is read only
        // after Done.
        uitest::MessageSeen seen;
        const uitest::Answered answered = uitest::NoteMessage(seen);
        Choose(*menu, Qt::Key_S);
        QVERIFY(uitest::Done(answered));
        QCOMPARE(seen.Text, QString("Could not save $.CUT:\nthe entry's data runs past the end of the disk image."));
        // The refusal comes before anything is written: not even the part of the entry that the
        // image holds is left in the folder.
        QCOMPARE(FilesInFolder(), QStringList{"views.ssd"});
    }

    // Where there is no file to act on, the menu's items are greyed and
    // choosing one does nothing.
    void nothingToViewOffersNothing_data() {
        QTest::addColumn<QString>("situation");
        QTest::newRow("a directory line") << "directory";
        QTest::newRow("after a failed load") << "failed load";
        QTest::newRow("no line selected") << "none selected";
        QTest::newRow("an empty list") << "empty";
    }
    void nothingToViewOffersNothing() {
        QFETCH(QString, situation);
        if (situation == "directory") {
            QVERIFY(Open("sample.adf", uitest::SampleAdfsImage()));
            uitest::RightClickLine(List(*form), 0);  // Games
        } else if (situation == "failed load") {
            // A good image is loaded first, so that the failed load follows one that had worked
            // and its entries must no longer be on offer.
            QVERIFY(Open("views.ssd", Image()));
            const std::string broken = (*folder / "broken.ssd").string();  // a pipe: no length, cannot be loaded
            QCOMPARE(::mkfifo(broken.c_str(), 0644), 0);
            QVERIFY(uitest::OpenImage(*form, broken));
            QCOMPARE(uitest::Edit(*form, "Edit1").text(), QString("Failed"));
            uitest::RightClickLine(List(*form), ProgLine);
        } else if (situation == "none selected") {
            QVERIFY(Open("views.ssd", Image()));
            uitest::PressMenuKey(List(*form));
        } else {
            QVERIFY(Open("empty.adf", uitest::FullAdfsImage(0)));
            uitest::PressMenuKey(List(*form));
        }
        // The menu still pops up when it has nothing to offer; only its items are greyed.
        QMenu* menu = uitest::PoppedUpMenu();
        QVERIFY(menu);
        for (const QAction* action : menu->actions()) QVERIFY(!action->isEnabled());
        // Taken after the menu is up, so that the comparison at the end sees only what choosing an
        // item did.
        const uitest::Shown before = uitest::WhatIsShown(*form);
        Choose(*menu, Qt::Key_V);
        // A greyed item may leave the menu open when its letter is pressed. Escape then closes it,
        // and is sent only if a popup is still there.
        if (QApplication::activePopupWidget()) Choose(*menu, Qt::Key_Escape);
        QVERIFY(OtherWindows().isEmpty());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(uitest::WhatIsShown(*form), before);
    }

    // A viewer keeps what it shows when the main window moves on.
    void viewerOutlivesTheImageItCameFrom() {
        QVERIFY(Open("views.ssd", Image()));
        const Viewer first = View(ProgLine);
        QVERIFY(first.Window);
        QVERIFY(Open("sample.adf", uitest::SampleAdfsImage()));
        // The listing is still that of the first image's program, though the main window now holds
        // another image.
        QCOMPARE(first.Text().toPlainText(), QString::fromStdString(ProgramListing));
        const Viewer second = View(2);  // README
        // Viewing again opens a window of its own and does not reuse the first one.
        QVERIFY(second.Window && second.Window != first.Window);
        QCOMPARE(second.Window->windowTitle(), QString("README"));
        QCOMPARE(OtherWindows().size(), 2);
        QVERIFY(first.Window->isVisible());
    }
};


// Supplies main() with a QApplication, which the widgets need. The .moc file is included after it
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(ViewerWindowTest)
#include "ViewerWindowTest.moc"
