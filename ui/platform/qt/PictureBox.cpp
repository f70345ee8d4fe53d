/*
 * Shows an RGB picture, centred and in proportion, and repaints it whenever a new one is set.
 */
#include "platform/PictureBox.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "platform/qt/Native.h"

namespace nelkor::platform {
namespace {

// Paints its picture as large as fits, sharp when enlarged, smoothed when made smaller.
class PictureWidget : public QWidget {
public:
    QImage Picture;

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        if (Picture.isNull()) return;
        // A 400x300 picture in a 200x200 widget is fitted to 200x150 and placed at (0, 25).
        const QSize fitted = Picture.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect place(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, fitted.width() < Picture.width());
        painter.drawImage(place, Picture);
    }
};

}  // namespace

TPictureBox::TPictureBox(TForm& parent, const char* name)
    : TControl(parent, name, std::make_unique<Impl>(std::make_unique<PictureWidget>())) {}

void TPictureBox::SetPicture(int width, int height, std::span<const std::uint8_t> rgb) {
    auto& widget = qt::As<PictureWidget>(*this);
    // QImage only refers to the caller's bytes, so copy() makes the picture outlive them. Rows
    // follow each other without padding, hence the explicit width * 3. A size of zero or less
    // clears the picture.
    widget.Picture = width > 0 && height > 0
                         ? QImage(rgb.data(), width, height, width * 3, QImage::Format_RGB888).copy()
                         : QImage();
    widget.update();
}

}  // namespace nelkor::platform
