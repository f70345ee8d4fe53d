#include "platform/Application.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QStyleFactory>
#include <algorithm>
#include <iostream>

#include "platform/qt/Convert.h"

namespace nelkor::platform {

class TApplication::Impl {
public:
    std::unique_ptr<QApplication> Toolkit;  // when this object started it
};

namespace {

QMessageBox::Icon ToQt(TMessageIcon icon) {
    switch (icon) {
        case TMessageIcon::Warning: return QMessageBox::Warning;
        case TMessageIcon::Stop: return QMessageBox::Critical;
        case TMessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

TApplication::TApplication() : impl_(std::make_unique<Impl>()) {}
TApplication::~TApplication() = default;

void TApplication::Initialize(int& argc, char** argv) {
    if (!QApplication::instance()) impl_->Toolkit = std::make_unique<QApplication>(argc, argv);
    parameters_.assign(argv + std::min(argc, 1), argv + argc);
    // The layout is drawn in pixels for a compact style; Fusion keeps every
    // caption inside its control on every desktop.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setWindowIcon(QIcon(":/MAINICON"));
    QApplication::setQuitOnLastWindowClosed(false);
}

void TApplication::SetTitle(const std::string& title) {
    title_ = title;
    // The application name (not the display name, which Qt would append to
    // every window caption) names the program to the desktop's taskbar.
    QApplication::setApplicationName(qt::ToQt(title));
}

void TApplication::Run() {
    if (mainForm_) {
        mainForm_->Show();
        QApplication::exec();
    }
    DestroyForms();
    impl_->Toolkit.reset();
}

void TApplication::Terminate() { QApplication::quit(); }

void TApplication::MessageBox(const std::string& text, const std::string& caption, TMessageIcon icon) {
    QMessageBox box(ToQt(icon), qt::ToQt(caption), qt::ToQt(text), QMessageBox::Ok, QApplication::activeWindow());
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

}  // namespace nelkor::platform
