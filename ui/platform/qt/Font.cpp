#include <QFont>
#include <cstdlib>
#include <map>

#include "platform/qt/Convert.h"

namespace nelkor::platform::qt {
namespace {

// The desktops this backend runs on lack the Windows fonts the layout
// names; their metric-compatible counterparts keep the layout's sizes. They
// are named outright: asking the font database whether a family is there
// costs a font-system match, and for a missing family a search for
// stand-ins, at every start.
const std::map<std::string, QString> MetricCompatible{
    {"MS Sans Serif", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
};

}  // namespace

QFont ToQFont(const TFont& font) {
    const auto counterpart = MetricCompatible.find(font.Name);
    QFont qtFont(counterpart != MetricCompatible.end() ? counterpart->second : ToQt(font.Name));
    qtFont.setPixelSize(std::abs(font.Height));
    return qtFont;
}

}  // namespace nelkor::platform::qt
