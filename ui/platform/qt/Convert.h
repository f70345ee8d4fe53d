// Texts and fonts cross from the program (std::string in the host's
// encoding, the layout's fonts) into Qt.
#pragma once

#include <QFont>
#include <QString>
#include <string>

#include "platform/Font.h"

namespace nelkor::platform::qt {

inline QString ToQt(const std::string& text) { return QString::fromLocal8Bit(text); }
inline std::string FromQt(const QString& text) { return text.toLocal8Bit().toStdString(); }

// The Qt font for a layout font.
QFont ToQFont(const TFont& font);

}  // namespace nelkor::platform::qt
