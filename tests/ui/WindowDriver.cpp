/*
 * Runs the application inside a test and works its windows with synthetic input, reading back what
 * they show. StartApplication comes first, because the windows and timers used afterwards need the
 * application object. Mouse input takes a point in a widget, maps it to the top-level window and
 * is sent there once that window is active. Modal dialogs are answered by polling timers: an
 * answer is queued before the action that opens its dialog, and a shared list of waiting answers
 * decides which one takes it. Waiting is done by running the event loop, so those timers keep
 * firing meanwhile.
 */
#include "WindowDriver.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QDialogButtonBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <list>

#include "StartUp.h"
#include "platform/Application.h"

namespace uitest {

using nelkor::TMainForm;
using nelkor::platform::Application;

void StartApplication() {
    // Qt's file dialogs keep their state in the user's settings: the tests'
    // go to a folder of their own.
    static const fixtures::ScratchFolder settings;
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(settings.Path().string()));
    // Static, because Qt keeps referring to argc and argv for as long as the application object
    // lives.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    Application.Initialize(argc, argv);
    Application.SetTitle("Nelkor disk investigator");
    // A modal window that no test answers within a while is closed, so that
    // a failed answer fails its test instead of hanging the program.
    auto* rescue = new QTimer(qApp);
    // Each tick looks only at whether some modal window is open, so the count runs on when one
    // window replaces another between two ticks. The limit of 15 seconds is longer than the 10 an
    // answer waits in WhenShownRaw, so an answer queued before its window appears gives up first,
    // with its more precise warning.
    QObject::connect(rescue, &QTimer::timeout, [stuck = QElapsedTimer()]() mutable {
        if (!QApplication::activeModalWidget()) {
            stuck.invalidate();
        } else if (!stuck.isValid()) {
            stuck.start();
        } else if (stuck.hasExpired(15000)) {
            qWarning("closing a modal window that nobody answered");
            QApplication::activeModalWidget()->close();
            // Starts a fresh count, so that a second modal window beneath the closed one gets its
            // own 15 seconds.
            stuck.invalidate();
        }
    });
    rescue->start(250);
}

// The working directory stays on the new folder after the return; the caller owns the folder and
// keeps it while relative paths are in use.
std::unique_ptr<fixtures::ScratchFolder> EnterFreshFolder() {
    auto folder = std::make_unique<fixtures::ScratchFolder>();
    QDir::setCurrent(QString::fromStdString(folder->Path().string()));
    return folder;
}

QStringList FileNames(const fixtures::ScratchFolder& folder) {
    QStringList names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        names << QString::fromStdString(entry.path().filename().string());
    }
    // A directory iterator gives its entries in no specified order, so they are sorted to compare
    // with a fixed list.
    names.sort();
    return names;
}

std::unique_ptr<TMainForm> ShowMainWindow() {
    auto form = std::make_unique<TMainForm>(&Application);
    form->Show();
    QApplication::setActiveWindow(&Window(*form));
    if (!QTest::qWaitForWindowActive(&Window(*form))) qWarning("the main window did not become active");
    return form;
}

// Calls once from a timer as soon as the main window is visible, while StartUp is still running,
// and returns StartUp's result. The timer is started before StartUp, so the application object
// must exist already.
int RunProgram(const std::vector<std::string>& arguments, const std::function<void(TMainForm&)>& once) {
    std::vector<std::string> texts{"nelkor-disk-investigator"};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of texts, which must not grow or change from here on. Two
    // arguments give an argc of 3 and four pointers, the last one null.
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(texts.size());
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (shown || !nelkor::MainForm || !Window(*nelkor::MainForm).isVisible()) return;
        // Set before the call, so that no later tick calls once a second time.
        shown = true;
        once(*nelkor::MainForm);
    });
    watch.start(5);
    return nelkor::StartUp(argc, argv.data());
}

namespace {

template <class QtWidget>
QtWidget& Named(const TMainForm& form, const char* name) {
    // Both the type and the object name must match, at any depth below the window. A miss ends the
    // program through qFatal, so callers get a valid reference.
    auto* widget = Window(form).findChild<QtWidget*>(name);
    if (!widget) qFatal("the window has no %s", name);
    return *widget;
}

}  // namespace

QListWidget& List(const TMainForm& form) { return Named<QListWidget>(form, "ListBox1"); }
QLineEdit& Edit(const TMainForm& form, const char* name) { return Named<QLineEdit>(form, name); }
QLabel& Label(const TMainForm& form) { return Named<QLabel>(form, "Label1"); }
QPushButton& Button(const TMainForm& form, const char* name) { return Named<QPushButton>(form, name); }

QStringList Lines(const QListWidget& list) {
    QStringList lines;
    for (int i = 0; i < list.count(); ++i) lines << list.item(i)->text();
    return lines;
}

Shown WhatIsShown(const TMainForm& form) {
    // The values follow the order of Shown's members; the two flags at the end are Button2's, then
    // Button1's, and swapping them would still compile.
    return {Window(form).windowTitle(),  Label(form).text(), Edit(form, "Edit1").text(),
            Edit(form, "Edit2").text(),  Lines(List(form)),  Button(form, "Button2").isEnabled(),
            Button(form, "Button1").isEnabled()};
}

namespace {

// Input goes to the top-level window, which the window system makes the
// active one again once a dialog over it has closed.
QWindow* WindowOf(QWidget& widget) {
    // The handle exists only once the window has been created natively, so the widget's window
    // must have been shown before.
    QWindow* window = widget.window()->windowHandle();
    if (!window->isActive()) {
        window->requestActivate();
        if (!QTest::qWaitForWindowActive(window)) qWarning("the window did not become active");
    }
    return window;
}
QPoint InWindow(QWidget& widget, QPoint point) { return widget.mapTo(widget.window(), point); }

QPoint CentreOfLine(QListWidget& list, int line) {
    // Scrolling comes first, since the rectangle is relative to the viewport as it is scrolled
    // now; a line out of sight would give a point outside it.
    list.scrollToItem(list.item(line));
    return list.visualItemRect(list.item(line)).center();
}

}  // namespace

bool DragAndDrop(QWidget& widget, const QMimeData& data) {
    QWindow* window = WindowOf(widget);
    const QPoint at = InWindow(widget, widget.rect().center());
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    // A drop follows only an accepted enter; a refused one ends with a leave, and the result is
    // false. Events are sent synchronously, so their accepted state can be read at once.
    if (!enter.isAccepted()) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(window, &leave);
        return false;
    }
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    return drop.isAccepted();
}

void ClickLine(QListWidget& list, int line) {
    // Lines are drawn on the viewport, and CentreOfLine gives its point in the viewport's
    // coordinates, not the list's.
    QWidget& viewport = *list.viewport();
    QTest::mouseClick(WindowOf(viewport), Qt::LeftButton, {}, InWindow(viewport, CentreOfLine(list, line)));
}

void RightClickLine(QListWidget& list, int line) {
    QWidget& viewport = *list.viewport();
    QTest::mouseClick(WindowOf(viewport), Qt::RightButton, {}, InWindow(viewport, CentreOfLine(list, line)));
}

void PressMenuKey(QListWidget& list) {
    // The window system turns the key into a context-menu request for the
    // window, which Qt hands to the widget with the focus.
    QWindow* window = WindowOf(list);
    list.setFocus();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, {}, window->mapToGlobal(QPoint()));
    QCoreApplication::sendEvent(window, &request);
}

// Null if no menu comes up within WaitFor's time, or if the popup is of another kind.
QMenu* PoppedUpMenu() {
    if (!WaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; })) return nullptr;
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void DoubleClickLine(QListWidget& list, int line) { DoubleClickAt(list, CentreOfLine(list, line)); }

void DoubleClickAt(QListWidget& list, QPoint point) {
    QWidget& viewport = *list.viewport();
    QTest::mouseDClick(WindowOf(viewport), Qt::LeftButton, {}, InWindow(viewport, point));
}

void Click(QWidget& widget) { ClickAt(widget, widget.rect().center()); }

void ClickAt(QWidget& widget, QPoint point) {
    QTest::mouseClick(WindowOf(widget), Qt::LeftButton, {}, InWindow(widget, point));
}

void PressAlt(const TMainForm& form, Qt::Key letter) {
    QTest::keyClick(WindowOf(Window(form)), letter, Qt::AltModifier);
}

void ChooseMenuItem(const TMainForm& form, Qt::Key menu, Qt::Key item) {
    PressAlt(form, menu);
    if (!WaitFor([] { return QApplication::activePopupWidget() != nullptr; })) {
        qWarning("no menu opened");
        return;
    }
    // The popup is a window of its own, so the item's key goes there and not to the main window.
    QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), item);
}

namespace {

// The answers waiting for their windows, oldest first: a modal window goes
// to the oldest answer waiting for its type.
struct Waiting {
    const QMetaObject* Type;  // the class's own, which casts compare by address
};
std::list<const Waiting*>& WaitingAnswers() {
    static std::list<const Waiting*> waiting;
    return waiting;
}

// With a file dialog, a message box and another file dialog awaited in that order, a message box
// goes to the second answer, since the first does not match its type. A file dialog goes to the
// first; the third must wait until that one has left the list.
bool FirstInLine(const Waiting& waiting, QWidget& modal) {
    for (const Waiting* earlier : WaitingAnswers()) {
        if (earlier == &waiting) return true;
        if (earlier->Type->cast(&modal)) return false;
    }
    return false;
}

}  // namespace

// Returns at once; the flag turns true only after the answer has run to its end. The list holds a
// plain pointer, kept valid by the timer's handler, which shares ownership of the entry until stop
// has removed it.
Answered WhenShownRaw(const QMetaObject& type, std::function<void(QWidget&)> answer) {
    auto answered = std::make_shared<bool>(false);
    auto waiting = std::make_shared<Waiting>(Waiting{&type});
    WaitingAnswers().push_back(waiting.get());
    auto* timer = new QTimer;
    const QDeadlineTimer deadline(10000);
    const auto stop = [timer, waiting] {
        timer->stop();
        timer->deleteLater();
        WaitingAnswers().remove(waiting.get());
    };
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        // The user answers a dialog once it has come up and taken the focus.
        if (modal && modal->isActiveWindow() && waiting->Type->cast(modal) && FirstInLine(*waiting, *modal)) {
            // Leaves the list before answering, so that a dialog opened during the answer can go
            // to the next one waiting.
            stop();
            answer(*modal);
            *answered = true;
        } else if (deadline.hasExpired()) {
            // The flag stays false, and closing the open modal windows lets a test that is blocked
            // in one carry on.
            stop();
            qWarning("no %s was shown (%s is open)", waiting->Type->className(),
                     modal ? modal->metaObject()->className() : "nothing");
            while (QWidget* open = QApplication::activeModalWidget()) open->close();
        }
    });
    timer->start(5);
    return answered;
}

QLineEdit& NameBox(QFileDialog& dialog) {
    auto* box = dialog.findChild<QLineEdit*>("fileNameEdit");
    // The name belongs to the dialog Qt builds from its own widgets; a native dialog of the
    // platform has no such child.
    if (!box) qFatal("the file dialog has no name box");
    return *box;
}

namespace {

void TypeName(QFileDialog& dialog, const QString& text) {
    QLineEdit& box = NameBox(dialog);
    box.setFocus();
    // Replaces the name the dialog offers, which typing would otherwise add to. Real key presses
    // also bring up the suggestions that setting the text would not.
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, text);
}

}  // namespace

void TypeNameAndEnter(QFileDialog& dialog, const QString& text) {
    TypeName(dialog, text);
    // While typing brings up suggestions, they take the keys.
    QWidget* suggestions = QApplication::activePopupWidget();
    QTest::keyClick(suggestions ? suggestions : &NameBox(dialog), Qt::Key_Return);
}

void AcceptName(QFileDialog& dialog) {
    QLineEdit& box = NameBox(dialog);
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Return);
}

void Cancel(QFileDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
    if (!buttons) qFatal("the file dialog has no buttons");
    Click(*buttons->button(QDialogButtonBox::Cancel));
}

// The button must be one the box has, as the lookup gives null for others.
void Press(QMessageBox& box, QMessageBox::StandardButton button) { Click(*box.button(button)); }

Answered NoteMessage(MessageSeen& seen, QMessageBox::StandardButton button) {
    return WhenShown<QMessageBox>([&seen, button](QMessageBox& box) {
        // Recorded before the press, which closes the box. The caller's seen is written through a
        // reference and must outlive the wait.
        seen = {box.windowTitle(), box.text(), box.icon(), static_cast<int>(box.buttons().size())};
        Press(box, button);
    });
}

bool OpenImage(const TMainForm& form, const std::string& path) {
    // Queued before the menu is used, because the dialog may run its event loop inside
    // ChooseMenuItem. The flag is read straight afterwards, without a further wait.
    const Answered answered =
        WhenShown<QFileDialog>([path](QFileDialog& dialog) { TypeNameAndEnter(dialog, QString::fromStdString(path)); });
    ChooseMenuItem(form, Qt::Key_F, Qt::Key_O);
    return *answered;
}

bool NoModalWindowLeft() {
    return WaitFor([] { return !QApplication::activeModalWidget(); });
}

bool Done(const Answered& answered) {
    // Waits up to 5 seconds, less than the 10 an answer has, so false can also mean that the
    // answer is still waiting.
    return WaitFor([answered] { return *answered; });
}

// Tests the condition before the first wait and once more at the end, so it must bear being called
// repeatedly and stay true once met.
bool WaitFor(const std::function<bool()>& condition) {
    const QDeadlineTimer deadline(5000);
    while (!condition() && !deadline.hasExpired()) QTest::qWait(5);
    return condition();
}

}  // namespace uitest
