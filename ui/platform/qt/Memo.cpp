/*
 * Shows text that can be selected and copied but not edited, with long lines left unwrapped.
 */
#include "platform/Memo.h"

#include <QPlainTextEdit>

#include "platform/qt/Convert.h"
#include "platform/qt/Native.h"

namespace nelkor::platform {

TMemo::TMemo(TForm& parent, const char* name)
    : TControl(parent, name, std::make_unique<Impl>(std::make_unique<QPlainTextEdit>())) {
    auto& box = qt::As<QPlainTextEdit>(*this);
    box.setReadOnly(true);
    // Set after setReadOnly, which puts in flags of its own and would undo these.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.setAcceptDrops(false);
}

void TMemo::SetText(const std::string& text) { qt::As<QPlainTextEdit>(*this).setPlainText(qt::ToQt(text)); }

}  // namespace nelkor::platform
