#include "Font.h"

#include <QStringList>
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
    QStringList families{ToQt(font.Name)};
    if (const auto fallback = MetricCompatible.find(font.Name); fallback != MetricCompatible.end()) {
        families << fallback->second;
    }
    QFont qtFont;
    qtFont.setFamilies(families);
    qtFont.setPixelSize(std::abs(font.Height));
    return qtFont;
}

}  // namespace nelkor::platform
