#include "model/LayoutChoice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace nelkor {
namespace {

// The extensions of interleaved images: double-sided DFS, and ADFS L.
constexpr std::array<std::string_view, 2> InterleavedExtensions{".dsd", ".adl"};

// The name's extension, in lower case: from its last point after the last
// folder separator; empty when there is none.
std::string ExtensionOf(std::string_view name) {
    const std::size_t slash = name.find_last_of('/');
    const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const std::size_t dot = file.find_last_of('.');
    std::string extension(dot == std::string_view::npos ? std::string_view() : file.substr(dot));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); });
    return extension;
}

Layout Other(Layout layout) { return layout == Layout::Linear ? Layout::Interleaved : Layout::Linear; }

}  // namespace

std::string_view LayoutName(Layout layout) { return layout == Layout::Linear ? "linear" : "interleaved"; }

LayoutChoice ChooseLayout(const DiskImage& image, TrackShape tracks, std::string_view name,
                          std::optional<Layout> requested, LayoutCheck check) {
    if (requested) return {*requested, "as requested"};

    const std::string extension = ExtensionOf(name);
    const bool interleavedName = std::find(InterleavedExtensions.begin(), InterleavedExtensions.end(), extension) !=
                                 InterleavedExtensions.end();
    const Layout guess = interleavedName ? Layout::Interleaved : Layout::Linear;
    const std::string byName = interleavedName ? "the name ends in " + extension : "the name does not end in .dsd or .adl";
    if (!check) return {guess, byName};

    const auto wholeUnder = [&](Layout layout) { return check(SectorReader(image, SectorMap(layout, tracks))); };
    if (wholeUnder(guess)) return {guess, byName + ", and every directory reached from the root has its Hugo marks at both ends"};
    const Layout other = Other(guess);
    if (wholeUnder(other)) {
        return {other, byName + ", but the directories reached from the root have their Hugo marks at both ends only when read " +
                           std::string(LayoutName(other))};
    }
    return {Layout::Linear, "the directories reached from the root have their Hugo marks at both ends in neither layout"};
}

}  // namespace nelkor
