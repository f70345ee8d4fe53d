#include "views/EntryView.h"

#include "views/BasicListing.h"
#include "views/HexView.h"
#include "views/ScreenPicture.h"
#include "views/TextView.h"

namespace nelkor {

EntryView ViewAs(ViewKind kind, std::span<const std::uint8_t> bytes, std::uint32_t loadAddress) {
    switch (kind) {
        case ViewKind::Basic:
            return {kind, ListBasic(bytes).Text};
        case ViewKind::Text:
            return {kind, ShowAsText(bytes)};
        case ViewKind::Picture:
            return {kind, {}};
        case ViewKind::Hex:
            break;
    }
    return {ViewKind::Hex, ShowAsHex(bytes, loadAddress)};
}

EntryView AutoView(std::span<const std::uint8_t> bytes, std::uint32_t loadAddress, std::uint64_t length) {
    if (ScreenModeOf(loadAddress, length)) return {ViewKind::Picture, {}};
    return AutoViewInWords(bytes, loadAddress);
}

EntryView AutoViewInWords(std::span<const std::uint8_t> bytes, std::uint32_t loadAddress) {
    BasicListing basic = ListBasic(bytes);
    if (basic.Whole) return {ViewKind::Basic, std::move(basic.Text)};
    if (MostlyPrintable(bytes)) return {ViewKind::Text, ShowAsText(bytes)};
    return {ViewKind::Hex, ShowAsHex(bytes, loadAddress)};
}

}  // namespace nelkor
