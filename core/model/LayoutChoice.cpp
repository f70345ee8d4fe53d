#include "model/LayoutChoice.h"

#include <algorithm>
#include <cctype>

namespace nelkor {
namespace {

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

// "the name does not end in .dsd or .adl": the extensions that guess an
// interleaved layout, the last after "or".
std::string NotNamedInterleaved(std::span<const LayoutByName> names) {
    std::vector<std::string_view> interleaved;
    for (const LayoutByName& byName : names) {
        if (byName.Guess == Layout::Interleaved) interleaved.push_back(byName.Extension);
    }
    std::string text = "the name does not end in ";
    for (std::size_t i = 0; i < interleaved.size(); ++i) {
        if (i > 0) text += i + 1 == interleaved.size() ? " or " : ", ";
        text += interleaved[i];
    }
    return text;
}

}  // namespace

std::string_view LayoutName(Layout layout) { return layout == Layout::Linear ? "linear" : "interleaved"; }

LayoutChoice ChooseLayout(const ByteSource& bytes, const DiskFormat& format, TrackShape tracks, std::string_view name,
                          std::optional<Layout> requested) {
    if (requested) return {*requested, "as requested"};

    const std::string extension = ExtensionOf(name);
    const auto named = std::find_if(format.LayoutNames.begin(), format.LayoutNames.end(),
                                    [&](const LayoutByName& byName) { return byName.Extension == extension; });
    const bool known = named != format.LayoutNames.end();
    const Layout guess = known ? named->Guess : Layout::Linear;
    const std::string byName = known ? "the name ends in " + extension : NotNamedInterleaved(format.LayoutNames);
    const LayoutCheck& check = format.CheckLayout;
    if (!check.ReadsWhole || (known && !named->Checked)) return {guess, byName};

    const auto wholeUnder = [&](Layout layout) { return check.ReadsWhole(SectorReader(bytes, SectorMap(layout, tracks))); };
    if (wholeUnder(guess)) return {guess, byName + ", and " + std::string(check.Holds)};
    const Layout other = Other(guess);
    if (wholeUnder(other)) {
        return {other, byName + ", but " + std::string(check.Marks) + " only when read " + std::string(LayoutName(other))};
    }
    return {Layout::Linear, std::string(check.Marks) + " in neither layout"};
}

}  // namespace nelkor
