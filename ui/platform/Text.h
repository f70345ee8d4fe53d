// Texts cross between the program (std::string, host encoding) and Qt.
#pragma once

#include <QString>
#include <string>

namespace nelkor::platform {

inline QString ToQt(const std::string& text) { return QString::fromLocal8Bit(text); }
inline std::string FromQt(const QString& text) { return text.toLocal8Bit().toStdString(); }

}  // namespace nelkor::platform
