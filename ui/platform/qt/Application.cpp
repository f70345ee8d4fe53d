#include "platform/Application.h"

#include <QApplication>
#include <QFileInfo>
#include <QDirIterator>
#include <QIcon>
#include <QMessageBox>
#include <QStyleFactory>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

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

// Qt ends the program with an abort, after a few lines about its plugins,
// when it finds no window system to connect to. While the toolkit starts,
// this handler holds back the plugins' messages; should the start fail, it
// says so in one line and ends the program with exit status 1.
class StartWatch {
public:
    explicit StartWatch(const char* program) : program_(program), previous_(qInstallMessageHandler(Handle)) {
        watch_ = this;
    }
    ~StartWatch() {
        qInstallMessageHandler(previous_);
        watch_ = nullptr;
        for (const Held& message : held_) {
            previous_(message.Type, QMessageLogContext(nullptr, 0, nullptr, message.Category.c_str()), message.Text);
        }
    }
    StartWatch(const StartWatch&) = delete;
    StartWatch& operator=(const StartWatch&) = delete;

private:
    struct Held {
        QtMsgType Type;
        std::string Category;
        QString Text;
    };

    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        StartWatch& watch = *watch_;
        const std::string category = context.category ? context.category : "";
        if (type == QtFatalMsg) {
            std::string line = QFileInfo(QString::fromLocal8Bit(watch.program_)).fileName().toStdString() + ": no display found";
            if (!watch.held_.empty()) line += ": " + watch.held_.front().Text.trimmed().toStdString();
            std::cerr << line << std::endl;
            std::_Exit(1);
        }
        if (category.starts_with("qt.qpa")) {
            watch.held_.push_back({type, category, text});
        } else {
            watch.previous_(type, context, text);
        }
    }

    static inline StartWatch* watch_ = nullptr;
    const char* program_;
    QtMessageHandler previous_;
    std::vector<Held> held_;
};

}  // namespace

TApplication::TApplication() : impl_(std::make_unique<Impl>()) {}
TApplication::~TApplication() = default;

void TApplication::Initialize(int& argc, char** argv) {
    if (!QApplication::instance()) {
        const StartWatch watch(argc > 0 ? argv[0] : "nelkor-disk-investigator");
        impl_->Toolkit = std::make_unique<QApplication>(argc, argv);
    }
    parameters_.assign(argv + std::min(argc, 1), argv + argc);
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

bool TApplication::Ask(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Question, qt::ToQt(caption), qt::ToQt(text), QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void TApplication::Tell(const std::string& text, TMessageIcon icon) {
    (icon == TMessageIcon::None ? std::cout : std::cerr) << text << std::endl;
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
