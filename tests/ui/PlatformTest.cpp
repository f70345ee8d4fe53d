// The layer under the window: what its list raises and answers, how it
// lays out columns, how an exception from a handler is shown, who deletes
// the widgets, and which drops a window takes.
#include <QApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

#include "ImageBuilder.h"
#include "WindowDriver.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Exception.h"
#include "platform/FileDialog.h"
#include "platform/Form.h"
#include "platform/ListBox.h"
#include "platform/Menu.h"

using namespace nelkor::platform;

namespace {

// A window with one list and one button, as a form of the program builds them.
struct TestWindow {
    // The form is declared before the list and button because both take it in their initialisers;
    // they are also destroyed before it.
    TForm form{&Application};
    TListBox list{form, "List"};
    TButton button{form, "Button"};
    int clicks = 0;
    int doubleClicks = 0;

    // The defaults give a column 233 / 2 = 116 pixels wide. The width and column count vary only
    // in the layout test.
    explicit TestWindow(int listWidth = 233, int columns = 2) {
        form.SetClientSize(353, 317);
        list.SetBounds(24, 32, listWidth, 249);
        list.SetColumns(columns);
        list.SetItemHeight(14);
        // The counters are in place before any line is added, so a click raised by Add would be
        // counted and seen.
        list.OnClick = [this](TObject*) { ++clicks; };
        list.OnDblClick = [this](TObject*) { ++doubleClicks; };
        button.SetBounds(272, 72, 75, 25);
        button.SetCaption("&Go");
        form.Show();
        // Keys go to the focused widget of the active window, so the list's key presses depend on
        // this. A window that does not become active in time gives a warning only, and the test
        // goes on.
        QApplication::setActiveWindow(&uitest::Window(form));
        if (!QTest::qWaitForWindowActive(&uitest::Window(form))) qWarning("the window did not become active");
    }
    void Fill(int lines) {
        for (int i = 0; i < lines; ++i) list.Add("LINE" + std::to_string(i));
    }
    // The cast is unchecked: it holds only while the layer's list box is built on a QListWidget.
    QListWidget& Qt() { return static_cast<QListWidget&>(uitest::Widget(list)); }
};

}  // namespace

class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { uitest::StartApplication(); }

    // A click is counted when the user's press or key changes the selected line, so the counter
    // goes 1, 1, 2, 3 through the steps below.
    void listClickComesOnlyFromTheUser() {
        TestWindow window;
        window.Fill(5);
        QCOMPARE(window.clicks, 0);

        uitest::ClickLine(window.Qt(), 2);
        QCOMPARE(window.clicks, 1);
        QVERIFY(window.list.Selected(2));
        uitest::ClickLine(window.Qt(), 2);  // the same line: no change
        QCOMPARE(window.clicks, 1);

        window.Qt().setFocus();
        QTest::keyClick(&window.Qt(), Qt::Key_Down);
        QCOMPARE(window.clicks, 2);
        QVERIFY(window.list.Selected(3));
        QTest::keyClick(&window.Qt(), Qt::Key_Up);
        QCOMPARE(window.clicks, 3);

        window.list.Clear();  // the program's own changes raise nothing
        window.Fill(5);
        QCOMPARE(window.clicks, 3);
        // Lines added after Clear must not take over the selection the old ones had.
        for (int i = 0; i < window.list.Count(); ++i) QVERIFY(!window.list.Selected(i));
        QCOMPARE(window.doubleClicks, 0);
    }

    void listDoubleClickAnywhereInside() {
        TestWindow window;
        window.Fill(3);
        uitest::DoubleClickLine(window.Qt(), 1);
        QCOMPARE(window.clicks, 1);  // the first press selected the line
        QCOMPARE(window.doubleClicks, 1);

        // Three lines of 14 pixels end at 42, far above a point 5 pixels from the bottom of a list
        // 249 high, so this double click hits no line. It still raises OnDblClick, but no second
        // OnClick.
        uitest::DoubleClickAt(window.Qt(), {10, window.Qt().viewport()->height() - 5});  // below the lines
        QVERIFY(window.list.Selected(1));  // a click beside the lines keeps the selection
        QCOMPARE(window.doubleClicks, 2);
        QCOMPARE(window.clicks, 1);
    }

    void listAsksOnlyAboutItsLines_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("index");
        QTest::newRow("empty list, line -1") << 0 << -1;
        QTest::newRow("empty list, line 0") << 0 << 0;
        QTest::newRow("three lines, line 3") << 3 << 3;
        QTest::newRow("three lines, line -1") << 3 << -1;
    }
    // Valid indexes run from 0 to Count() - 1. The rows try one step outside at either end, and
    // for an empty list 0 is already outside.
    void listAsksOnlyAboutItsLines() {
        QFETCH(int, lines);
        QFETCH(int, index);
        TestWindow window;
        window.Fill(lines);
        try {
            (void)window.list.Selected(index);
            QFAIL("no index error");
        } catch (const EListError& error) {
            QCOMPARE(error.Message(), std::string("List index out of bounds"));
        }
    }

    void columnsFillTopToBottomThenScroll_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("columnWidth");
        // Column widths are rounded down: 233 / 2 gives 116 and 100 / 3 gives 33.
        QTest::newRow("233 wide, 2 columns") << 233 << 2 << 116;
        QTest::newRow("100 wide, 3 columns") << 100 << 3 << 33;
    }
    void columnsFillTopToBottomThenScroll() {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, columnWidth);
        TestWindow window(width, columns);
        // At most 249 / 14 = 17 whole lines fit in a column, so three columns hold 51 at the most.
        // Sixty lines therefore overflow in both rows and must bring up the horizontal bar.
        window.Fill(60);
        QListWidget& list = window.Qt();
        // The list is laid out once events are handled, so this check is retried; the positions
        // below are read after it.
        QTRY_VERIFY(list.horizontalScrollBar()->isVisible());
        QVERIFY(!list.verticalScrollBar()->isVisible());
        QCOMPARE(list.visualItemRect(list.item(0)), QRect(0, 0, columnWidth, 14));
        QCOMPARE(list.visualItemRect(list.item(1)).topLeft(), QPoint(0, 14));

        const int perColumn = list.viewport()->height() / 14;
        QVERIFY(perColumn > 10);
        QCOMPARE(list.visualItemRect(list.item(perColumn - 1)).topLeft(), QPoint(0, 14 * (perColumn - 1)));
        QCOMPARE(list.visualItemRect(list.item(perColumn)).topLeft(), QPoint(columnWidth, 0));
    }

    void handlerExceptionIsShownAndTheProgramGoesOn_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        // The expected texts end in a full stop that the thrown messages lack, so the layer adds
        // it before showing them.
        QTest::newRow("the layer's exception") << 0 << "Disk on fire.";
        QTest::newRow("the list index error") << 1 << "List index out of bounds.";
        QTest::newRow("a standard exception") << 2 << "no memory left.";
    }
    void handlerExceptionIsShownAndTheProgramGoesOn() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        TestWindow window;
        int runs = 0;
        window.button.OnClick = [&](TObject*) {
            ++runs;
            if (kind == 0) throw Exception("Disk on fire");
            if (kind == 1) throw EListError();
            throw std::runtime_error("no memory left");
        };
        // The second round proves that the button and its handler still work after the first
        // exception was shown.
        for (int time = 1; time <= 2; ++time) {
            // New in each round, so that the second cannot pass on what the first box left here.
            // The note is set before the click that brings up the box.
            uitest::MessageSeen seen;
            const uitest::Answered answered = uitest::NoteMessage(seen);
            uitest::Click(uitest::Widget(window.button));
            QVERIFY(uitest::Done(answered));
            // One click runs the handler once; an exception does not make it run again.
            QCOMPARE(runs, time);
            QCOMPARE(seen.Text, text);
            QCOMPARE(seen.Caption, QString("Nelkor disk investigator"));
            QCOMPARE(seen.Icon, QMessageBox::Critical);
            QCOMPARE(seen.Buttons, 1);
            QVERIFY(uitest::Window(window.form).isVisible());
        }
    }

    // Each widget has one owner, its layer object, whichever of a form and
    // the objects on it goes first.
    void objectsOnAFormMayOutliveIt() {
        // The form is on the heap so that it can go first. The menu, list, button and dialog are
        // locals, and their destructors run at the end of the slot with the form already gone; a
        // widget with two owners would be deleted twice there.
        auto form = std::make_unique<TForm>(&Application);
        TMainMenu menu(*form);
        TMenuItem file("File", "&File");
        TMenuItem open("Open", "&Open");
        file.Add(open);
        menu.Add(file);
        form->SetMenu(menu);
        TListBox list(*form, "List");
        TButton button(*form, "Button");
        TOpenDialog dialog(*form);
        const uitest::Answered answered = uitest::WhenShown<QFileDialog>(uitest::Cancel);
        form->Show();
        QVERIFY(!dialog.Execute());  // the dialog's widget exists from its first use
        QVERIFY(uitest::Done(answered));
        list.Add("LINE");

        form.reset();
        // The button's widget has been released from the window, not deleted with it: it has no
        // parent and is hidden, and the list still has its line.
        QVERIFY(!uitest::Widget(button).parentWidget());
        QVERIFY(!uitest::Widget(button).isVisible());
        QCOMPARE(list.Count(), 1);
    }

    void dropsNeedAHandler() {
        TestWindow window;
        fixtures::ScratchFolder folder;
        fixtures::WriteFile(folder / "disk.adf", fixtures::AdfsImage("Dropped", {}));
        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(QString::fromStdString((folder / "disk.adf").string()))});
        // With no OnDropFile set, the window refuses even a file that is a good image.
        QVERIFY(!uitest::DragAndDrop(uitest::Window(window.form), file));

        std::vector<std::string> dropped;
        // The drop lands on the list, yet the form's handler gets it, with the form as sender and
        // a plain path in place of the URL. A failed QCOMPARE leaves only this lambda, before the
        // path is stored.
        window.form.OnDropFile = [&](TObject* sender, const std::string& path) {
            QCOMPARE(sender, &window.form);
            dropped.push_back(path);
        };
        QVERIFY(uitest::DragAndDrop(uitest::Widget(window.list), file));
        QCOMPARE(dropped, std::vector<std::string>{(folder / "disk.adf").string()});
    }

    void closeHandlerMayKeepTheWindowOpen() {
        TestWindow window;
        // Starts as caNone so that finding caHide later proves that the handler was called and
        // which action it was offered.
        TCloseAction given = TCloseAction::caNone;
        window.form.OnClose = [&](TObject*, TCloseAction& action) {
            given = action;
            action = TCloseAction::caNone;
        };
        window.form.Close();
        QCOMPARE(given, TCloseAction::caHide);
        QVERIFY(uitest::Window(window.form).isVisible());
        // With no handler the offered action stands, and the same Close now hides the window.
        window.form.OnClose = nullptr;
        window.form.Close();
        QVERIFY(!uitest::Window(window.form).isVisible());
    }
};

QTEST_MAIN(PlatformTest)
#include "PlatformTest.moc"
