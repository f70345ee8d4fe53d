// Drives the real window as a person would: clicks on list lines and
// buttons, Alt accelerators, the menu, and the real modal dialogs, answered
// through their own widgets while they run.
#pragma once

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ImageBuilder.h"
#include "TMainForm.h"
#include "platform/qt/Native.h"

namespace uitest {

// The Qt widgets behind the layer's objects.
using nelkor::platform::qt::ClientArea;
using nelkor::platform::qt::Widget;
using nelkor::platform::qt::Window;

// The application object started once for the test program, as the
// program's start-up does it.
void StartApplication();

// A fresh empty folder, made the current one, where the dialogs first open.
std::unique_ptr<fixtures::ScratchFolder> EnterFreshFolder();

// The names of the files in folder, sorted.
QStringList FileNames(const fixtures::ScratchFolder& folder);

// A new main window, shown and active.
std::unique_ptr<nelkor::TMainForm> ShowMainWindow();

// Runs the program's start-up with these arguments after the program's
// name; once runs when the main window first shows, and is to close it.
// Gives the start-up's exit code.
int RunProgram(const std::vector<std::string>& arguments, const std::function<void(nelkor::TMainForm&)>& once);

// Drags data onto the centre of widget, as a file manager does, and drops
// it there if the window takes it; true when the window took it.
bool DragAndDrop(QWidget& widget, const QMimeData& data);

// The controls of a window, found by their names.
QListWidget& List(const nelkor::TMainForm& form);
QLineEdit& Edit(const nelkor::TMainForm& form, const char* name);
QLabel& Label(const nelkor::TMainForm& form);
QPushButton& Button(const nelkor::TMainForm& form, const char* name);
QStringList Lines(const QListWidget& list);

// The caption, listing, title and buttons a window shows, to compare before
// and after.
struct Shown {
    QString Caption, Format, Title, Details;
    QStringList Lines;
    bool Up, Save;
    bool operator==(const Shown&) const = default;
};
Shown WhatIsShown(const nelkor::TMainForm& form);

void ClickLine(QListWidget& list, int line);
void DoubleClickLine(QListWidget& list, int line);
// A double-click at a point of the list's viewport, on a line or not.
void DoubleClickAt(QListWidget& list, QPoint point);
// A right-click on a line, which pops up the list's menu.
void RightClickLine(QListWidget& list, int line);
// The keyboard's menu key while the list has the focus, as the window
// system delivers it.
void PressMenuKey(QListWidget& list);
// The menu popped up, once it shows; none after some seconds.
QMenu* PoppedUpMenu();
void Click(QWidget& widget);
void ClickAt(QWidget& widget, QPoint point);
// Alt+letter on the window: a button's accelerator, or a menu of the bar.
void PressAlt(const nelkor::TMainForm& form, Qt::Key letter);
// Alt+menu letter, then the item's letter in the menu that opens.
void ChooseMenuItem(const nelkor::TMainForm& form, Qt::Key menu, Qt::Key item);

// Answers the next modal window of type Dialog once it shows: answer runs
// while the dialog's own loop runs. Gives up after some seconds, closing
// whatever modal window is open then, so that no test hangs. The flag is
// set once the answer ran; Done waits for it, since an Alt accelerator
// presses its button a moment after the key.
using Answered = std::shared_ptr<bool>;
Answered WhenShownRaw(const QMetaObject& type, std::function<void(QWidget&)> answer);
template <class Dialog>
Answered WhenShown(std::function<void(Dialog&)> answer) {
    return WhenShownRaw(Dialog::staticMetaObject, [answer](QWidget& widget) { answer(static_cast<Dialog&>(widget)); });
}

// In a file dialog: types a name or path over the name box's text, then
// presses Enter.
void TypeNameAndEnter(QFileDialog& dialog, const QString& text);
QLineEdit& NameBox(QFileDialog& dialog);
// Presses Enter in the name box, on what it holds.
void AcceptName(QFileDialog& dialog);
void Cancel(QFileDialog& dialog);
void Press(QMessageBox& box, QMessageBox::StandardButton button);

// What a message box showed.
struct MessageSeen {
    QString Caption;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    int Buttons = 0;
};
// Notes the next message box and presses its button.
Answered NoteMessage(MessageSeen& seen, QMessageBox::StandardButton button = QMessageBox::Ok);

// File, Open Nelkor disk, the path typed into the open dialog, Enter.
// True when the dialog was there to be answered.
bool OpenImage(const nelkor::TMainForm& form, const std::string& path);

// Waits until no modal window is open any more.
bool NoModalWindowLeft();
bool Done(const Answered& answered);
// Waits, handling events, until condition holds or some seconds have gone.
bool WaitFor(const std::function<bool()>& condition);

}  // namespace uitest
