/*
 * Replaces the clipboard's content with a text converted from the host's encoding.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/qt/Convert.h"

namespace nelkor::platform {

void SetClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(qt::ToQt(text)); }

}  // namespace nelkor::platform
