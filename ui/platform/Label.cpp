/*
 * Shows captions as plain text, since Qt would otherwise render markup in them, and fits the width
 * to the font in force, so font and bounds belong before the caption.
 */
#include "Label.h"

#include <QLabel>

#include "Text.h"

namespace nelkor::platform {

TLabel::TLabel(TForm& parent, const char* name) : TControl(parent, name, std::make_unique<QLabel>()) {
    As<QLabel>().setTextFormat(Qt::PlainText);
}

void TLabel::SetCaption(const std::string& caption) {
    auto& label = As<QLabel>();
    label.setText(ToQt(caption));
    // An empty label keeps its designed width.
    if (!caption.empty()) label.resize(label.fontMetrics().horizontalAdvance(label.text()), label.height());
}

}  // namespace nelkor::platform
