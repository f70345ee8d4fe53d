/*
 * Builds a top-level Qt window whose vertical layout holds a client area and, once set, a menu bar
 * above it. Whether Close or the title bar asks, closing goes through the window's close event,
 * which lets OnClose refuse it and otherwise reports to the application. The border style decides
 * whether the layout fixes the window's size.
 */
#include "Form.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QVBoxLayout>

#include "Application.h"
#include "Control.h"
#include "Menu.h"
#include "Text.h"

namespace nelkor::platform {

// The Qt window, which hands its close to the form.
class TForm::FormWindow : public QWidget {
public:
    explicit FormWindow(TForm& form) : form_(form) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        // An OnClose that throws before changing this leaves caHide, so the window still closes
        // after the message is shown.
        TCloseAction action = TCloseAction::caHide;
        if (form_.OnClose) RunHandler([&] { form_.OnClose(&form_, action); });
        if (action == TCloseAction::caNone) {
            event->ignore();
            return;
        }
        event->accept();
        // Ends the message loop when this is the main window; another window is only hidden, and
        // lives on until its form is destroyed.
        Application.FormClosed(form_);
    }

private:
    TForm& form_;
};

TForm::TForm(TObject* /*owner*/) : window_(std::make_unique<FormWindow>(*this)) {
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    clientArea_ = new QWidget(window_.get());
    clientArea_->setObjectName("ClientArea");
    layout->addWidget(clientArea_);
}

TForm::~TForm() = default;

void TForm::SetCaption(const std::string& caption) {
    // Qt takes "[*]" in a caption as the modified mark unless it is doubled.
    window_->setWindowTitle(ToQt(caption).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

void TForm::SetPlace(int Left, int Top) { window_->move(Left, Top); }

void TForm::SetClientSize(int ClientWidth, int ClientHeight) {
    clientArea_->setFixedSize(ClientWidth, ClientHeight);
    SetBorderStyle(borderStyle_);
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    // SetFixedSize holds the window to the layout's size hint, so the client area and the menu bar
    // determine the window's size.
    window_->layout()->setSizeConstraint(style == TFormBorderStyle::bsSingle ? QLayout::SetFixedSize
                                                                               : QLayout::SetDefaultConstraint);
}

void TForm::SetBorderIcons(TBorderIcons icons) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icons & biSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icons & biMinimize) flags |= Qt::WindowMinimizeButtonHint;
    // Qt hides a visible window when its flags change, so after this it needs Show again.
    window_->setWindowFlags(flags);
}

void TForm::SetFont(const TFont& font) { window_->setFont(ToQFont(font)); }

void TForm::SetMenu(TMainMenu& menu) { window_->layout()->setMenuBar(&menu.Bar()); }

void TForm::SetTabOrder(std::initializer_list<TControl*> controls) {
    const TControl* previous = nullptr;
    for (const TControl* control : controls) {
        // Qt links only pairs: for A, B, C this puts B after A, then C after B.
        if (previous) QWidget::setTabOrder(&previous->Widget(), &control->Widget());
        previous = control;
    }
}

void TForm::Show() {
    window_->show();
    window_->activateWindow();
}

void TForm::Close() { window_->close(); }

QWidget& TForm::Window() const { return *window_; }
QWidget& TForm::ClientArea() const { return *clientArea_; }

}  // namespace nelkor::platform
