#include "Application.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QMessageBox>
#include <QStyleFactory>
#include <cerrno>
#include <iostream>

#include "Text.h"

namespace nelkor::platform {

TApplication Application;

namespace {

// The toolkit wants an argument list that outlives it; the program takes no
// arguments, so it gets only the program's name.
int ArgumentCount = 1;
char* Arguments[] = {program_invocation_name, nullptr};

QMessageBox::Icon ToQt(TMessageIcon icon) {
    switch (icon) {
        case TMessageIcon::Warning: return QMessageBox::Warning;
        case TMessageIcon::Stop: return QMessageBox::Critical;
        case TMessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

TApplication::TApplication() = default;
TApplication::~TApplication() = default;

void TApplication::Initialize() {
    if (!QApplication::instance()) toolkit_ = std::make_unique<QApplication>(ArgumentCount, Arguments);
    // The layout is drawn in pixels for a compact style; Fusion keeps every
    // caption inside its control on every desktop.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // The program's picture, drawn at every size the desktop's icon theme has.
    QIcon picture;
    QDirIterator pictures(":/icons", {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
    while (pictures.hasNext()) picture.addFile(pictures.next());
    QApplication::setWindowIcon(picture);
    QApplication::setQuitOnLastWindowClosed(false);
}

void TApplication::SetTitle(const std::string& title) {
    title_ = title;
    // The application name (not the display name, which Qt would append to
    // every window caption) names the program to the desktop's taskbar.
    QApplication::setApplicationName(platform::ToQt(title));
}

void TApplication::Run() {
    if (mainForm_) {
        mainForm_->Show();
        QApplication::exec();
    }
    for (const auto& forget : forgetForms_) forget();
    forgetForms_.clear();
    mainForm_ = nullptr;
    forms_.clear();
    toolkit_.reset();
}

void TApplication::Terminate() { QApplication::quit(); }

void TApplication::MessageBox(const std::string& text, const std::string& caption, TMessageIcon icon) {
    QMessageBox box(ToQt(icon), platform::ToQt(caption), platform::ToQt(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TApplication::ShowException(const std::exception& error) {
    const std::string text = std::string(error.what()) + ".";
    if (!QApplication::instance()) {
        // Nothing to show a box with: the toolkit itself failed to start.
        std::cerr << title_ << ": " << text << '\n';
        return;
    }
    MessageBox(text, title_, TMessageIcon::Stop);
}

void TApplication::FormClosed(const TForm& form) {
    if (&form == mainForm_) Terminate();
}

}  // namespace nelkor::platform
