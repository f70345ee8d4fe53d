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

// The layout a name guesses, the clause that says so, and whether the
// format checks the guess against the disk.
struct NamesGuess {
    Layout Guess = Layout::Linear;
    std::string ByName;
    bool Checked = false;
};

NamesGuess GuessByName(const DiskFormat& format, std::string_view name) {
    const std::string extension = ExtensionOf(name);
    const auto named = std::find_if(format.LayoutNames.begin(), format.LayoutNames.end(),
                                    [&](const LayoutByName& byName) { return byName.Extension == extension; });
    const bool known = named != format.LayoutNames.end();
    return {known ? named->Guess : Layout::Linear,
            known ? "the name ends in " + extension : NotNamedInterleaved(format.LayoutNames),
            format.CheckLayout.ReadsWhole && (!known || named->Checked)};
}

bool WholeUnder(const ByteSource& bytes, const LayoutCheck& check, TrackShape tracks, Layout layout) {
    return check.ReadsWhole(SectorReader(bytes, SectorMap(layout, tracks)));
}

}  // namespace

std::string_view LayoutName(Layout layout) { return layout == Layout::Linear ? "linear" : "interleaved"; }

LayoutChoice ExplainLayout(const ByteSource& bytes, const DiskFormat& format, TrackShape tracks, std::string_view name,
                           std::optional<Layout> requested) {
    if (requested) return {*requested, "as requested"};

    const NamesGuess guess = GuessByName(format, name);
    const LayoutCheck& check = format.CheckLayout;
    if (!guess.Checked) return {guess.Guess, guess.ByName};
    if (WholeUnder(bytes, check, tracks, guess.Guess)) return {guess.Guess, guess.ByName + ", and " + std::string(check.Holds)};
    const Layout other = Other(guess.Guess);
    if (WholeUnder(bytes, check, tracks, other)) {
        return {other, guess.ByName + ", but " + std::string(check.Marks) + " only when read " + std::string(LayoutName(other))};
    }
    return {Layout::Linear, std::string(check.Marks) + " in neither layout"};
}

Layout ChooseLayout(const ByteSource& bytes, const DiskFormat& format, TrackShape tracks, std::string_view name,
                    std::optional<Layout> requested) {
    if (!requested) {
        // A linear guess stands, whatever its own check says, unless the disk
        // reads whole interleaved; and that check ends at the first directory
        // whose marks it misses, where the guess's own check reads them all.
        const NamesGuess guess = GuessByName(format, name);
        if (guess.Checked && guess.Guess == Layout::Linear &&
            !WholeUnder(bytes, format.CheckLayout, tracks, Layout::Interleaved)) {
            return Layout::Linear;
        }
    }
    return ExplainLayout(bytes, format, tracks, name, requested).Chosen;
}

}  // namespace nelkor
