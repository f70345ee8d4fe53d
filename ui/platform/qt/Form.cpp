#include "platform/Form.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/Menu.h"
#include "platform/qt/Convert.h"
#include "platform/qt/Native.h"

namespace nelkor::platform {

// The Qt window, which hands its close and the files dropped on it to the form.
class TForm::Impl : public QWidget {
public:
    explicit Impl(TForm& form) : form_(form), clientArea_(new QWidget(this)) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        clientArea_->setObjectName("ClientArea");
        clientArea_->installEventFilter(this);
        layout->addWidget(clientArea_);
        setAcceptDrops(true);
    }

    // The widgets that others own go back to them whole.
    ~Impl() override {
        for (const QPointer<QWidget>& widget : lent_) {
            if (widget) widget->setParent(nullptr);
        }
    }

    QWidget& ClientArea() const { return *clientArea_; }
    void Lend(QWidget& widget) { lent_.emplace_back(&widget); }

    // Before the window is shown its frame is unknown, and Qt places the
    // area inside it at the point asked for; once a window manager has
    // framed the window, the frame itself is moved there.
    void Place(QPoint place) {
        move(place);
        place_ = place;
    }

    void Show() {
        show();
        if (place_) windowHandle()->installEventFilter(this);
        activateWindow();
    }

    void SetClientSize(QSize size) {
        clientSize_ = size;
        ApplyBorderStyle();
    }
    void SetBorderStyle(TFormBorderStyle style) {
        borderStyle_ = style;
        ApplyBorderStyle();
    }

protected:
    // By the time the window is first on the screen, a window manager has
    // framed it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == clientArea_ && event->type() == QEvent::Resize) Raise(form_.OnResize, &form_);
        if (place_ && watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
            windowHandle()->removeEventFilter(this);
            const QPoint place = *std::exchange(place_, std::nullopt);
            const QMargins frame = windowHandle()->frameMargins();
            if (!frame.isNull()) windowHandle()->setPosition(place + QPoint(frame.left(), frame.top()));
        }
        return QWidget::eventFilter(watched, event);
    }

    void closeEvent(QCloseEvent* event) override {
        TCloseAction action = TCloseAction::caHide;
        if (form_.OnClose) RunHandler([&] { form_.OnClose(&form_, action); });
        if (action == TCloseAction::caNone) {
            event->ignore();
            return;
        }
        event->accept();
        Application.FormClosed(form_);
    }

    void dragEnterEvent(QDragEnterEvent* event) override {
        if (DroppedFile(*event->mimeData())) event->acceptProposedAction();
    }

    void dropEvent(QDropEvent* event) override {
        const std::optional<std::string> file = DroppedFile(*event->mimeData());
        if (!file) return;
        event->acceptProposedAction();
        RunHandler([&] { form_.OnDropFile(&form_, *file); });
    }

private:
    // A fixed frame holds the client area at its size; a resizable one
    // starts the window at it and lets the user change it.
    void ApplyBorderStyle() {
        if (borderStyle_ == TFormBorderStyle::bsSingle) {
            if (clientSize_) clientArea_->setFixedSize(*clientSize_);
            layout()->setSizeConstraint(QLayout::SetFixedSize);
            return;
        }
        clientArea_->setMinimumSize(0, 0);
        clientArea_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        if (!clientSize_) return;
        const QWidget* bar = layout()->menuBar();
        resize(clientSize_->width(), clientSize_->height() + (bar ? bar->sizeHint().height() : 0));
        clientArea_->resize(*clientSize_);
    }

    // The one local file that a drop carries: not a folder, not several
    // items, not text or a web address.
    std::optional<std::string> DroppedFile(const QMimeData& dropped) const {
        if (!form_.OnDropFile) return std::nullopt;
        const QList<QUrl> urls = dropped.urls();
        if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
        const QString path = urls.front().toLocalFile();
        if (QFileInfo(path).isDir()) return std::nullopt;
        return qt::FromQt(path);
    }

    TForm& form_;
    QWidget* clientArea_;  // a part of the window
    std::optional<QPoint> place_;  // where the frame is still to go
    std::optional<QSize> clientSize_;
    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    std::vector<QPointer<QWidget>> lent_;
};

TForm::TForm(TObject* /*owner*/) : impl_(std::make_unique<Impl>(*this)) {}

TForm::~TForm() = default;

void TForm::SetCaption(const std::string& caption) {
    // Qt takes "[*]" in a caption as the modified mark unless it is doubled.
    impl_->setWindowTitle(qt::ToQt(caption).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

void TForm::SetPlace(int Left, int Top) { impl_->Place({Left, Top}); }

void TForm::SetClientSize(int ClientWidth, int ClientHeight) { impl_->SetClientSize({ClientWidth, ClientHeight}); }

namespace {

TRect ToRect(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

// The frame that the window manager gave a window already on the screen:
// the frame a window not yet shown will have.
QMargins FrameOfAShownWindow() {
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isExposed() && !window->frameMargins().isNull()) return window->frameMargins();
    }
    return {};
}

}  // namespace

TRect TForm::Frame() const {
    const QWidget& window = *impl_;
    if (window.isVisible()) return ToRect(window.frameGeometry());
    const QMargins frame = FrameOfAShownWindow();
    return {window.x(), window.y(), window.width() + frame.left() + frame.right(),
            window.height() + frame.top() + frame.bottom()};
}

TRect TForm::WorkArea() const { return ToRect(impl_->screen()->availableGeometry()); }

int TForm::ClientWidth() const { return impl_->ClientArea().width(); }

int TForm::ClientHeight() const { return impl_->ClientArea().height(); }

void TForm::SetBorderStyle(TFormBorderStyle style) { impl_->SetBorderStyle(style); }

void TForm::SetBorderIcons(TBorderIcons icons) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icons & biSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icons & biMinimize) flags |= Qt::WindowMinimizeButtonHint;
    impl_->setWindowFlags(flags);
}

void TForm::SetFont(const TFont& font) { impl_->setFont(qt::ToQFont(font)); }

void TForm::SetMenu(TMainMenu& menu) { impl_->layout()->setMenuBar(&qt::Bar(menu)); }

void TForm::SetTabOrder(std::initializer_list<TControl*> controls) {
    const TControl* previous = nullptr;
    for (const TControl* control : controls) {
        if (previous) QWidget::setTabOrder(&qt::Widget(*previous), &qt::Widget(*control));
        previous = control;
    }
}

void TForm::Show() { impl_->Show(); }

void TForm::Close() { impl_->close(); }

namespace qt {

QWidget& Window(const TForm& form) { return form.Implementation(); }
QWidget& ClientArea(const TForm& form) { return form.Implementation().ClientArea(); }
void Lend(const TForm& form, QWidget& widget) { form.Implementation().Lend(widget); }

}  // namespace qt
}  // namespace nelkor::platform
