/*
 * Shows a caption in a QLabel whose width follows the text while its height stays.
 */
#include "platform/Label.h"

#include <QLabel>

#include "platform/qt/Convert.h"
#include "platform/qt/Native.h"

namespace nelkor::platform {

TLabel::TLabel(TForm& parent, const char* name)
    : TControl(parent, name, std::make_unique<Impl>(std::make_unique<QLabel>())) {
    // Left to itself, Qt would guess the format and could render a caption containing tags as rich
    // text.
    qt::As<QLabel>(*this).setTextFormat(Qt::PlainText);
}

void TLabel::SetCaption(const std::string& caption) {
    auto& label = qt::As<QLabel>(*this);
    label.setText(qt::ToQt(caption));
    // An empty label keeps its designed width.
    if (!caption.empty()) label.resize(label.fontMetrics().horizontalAdvance(label.text()), label.height());
}

}  // namespace nelkor::platform
