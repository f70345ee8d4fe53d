#include "Font.h"

#include <QFontDatabase>
#include <cstdlib>
#include <map>

#include "Text.h"

namespace nelkor::platform {
namespace {

const std::map<std::string, QString> MetricCompatible{
    {"MS Sans Serif", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
};

}  // namespace

QFont ToQFont(const TFont& font) {
    // One family that is installed: a family that is missing sends the font
    // system on a search for stand-ins, which costs start-up time.
    QString family = ToQt(font.Name);
    if (const auto fallback = MetricCompatible.find(font.Name);
        fallback != MetricCompatible.end() && !QFontDatabase::hasFamily(family)) {
        family = fallback->second;
    }
    QFont qtFont(family);
    qtFont.setPixelSize(std::abs(font.Height));
    return qtFont;
}

}  // namespace nelkor::platform
