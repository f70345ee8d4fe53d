/*
 * Keeps the format rows in one fixed array and answers each query by walking it in order.
 * ChooseFormat asks each row to score the bytes and keeps the best; the two name queries look at
 * the name alone, lowered first because rows hold extensions in lower case.
 */
#include "formats/FormatTable.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "formats/FormatRows.h"

namespace nelkor {
namespace {

// DFS first: it takes every image that no format knows, as it always has.
constexpr std::array<const DiskFormat*, 5> Table{&rows::Dfs, &rows::Adfs, &rows::OpusDdos, &rows::DoubleDensityDfs,
                                                 &rows::AdfsD};

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for a negative char, hence the step through unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); });
    return lower;
}

}  // namespace

std::span<const DiskFormat* const> DiskFormats() { return Table; }

ChosenFormat ChooseFormat(const ByteSource& bytes) {
    ChosenFormat chosen;
    std::string whyNot;
    for (const DiskFormat* format : Table) {
        FormatRecognition recognition = format->Recognise(bytes);
        // The strict comparison lets the earlier row keep a tie; a DFS score of 30 gives way to
        // 55, but 10 still beats 0.
        if (recognition.Score > 0 && (!chosen.Format || recognition.Score > chosen.Why.Score)) {
            chosen = {format, std::move(recognition), true};
        } else if (recognition.Score <= 0 && (format == &rows::Dfs || format == &rows::Adfs)) {
            // What the old rule's two formats found missing: why the image is no disk at all.
            whyNot.append(whyNot.empty() ? "" : ", and ").append(recognition.Reason);
        }
    }
    if (chosen.Format) return chosen;
    // Format is thus never null for the caller; Recognised tells this fallback from a match.
    return {&rows::Dfs, {0, whyNot}, false};
}

bool IsDiskImageName(std::string_view name) {
    const std::string lower = LowerCase(name);
    return std::any_of(Table.begin(), Table.end(), [&](const DiskFormat* format) {
        return std::any_of(format->Extensions.begin(), format->Extensions.end(),
                           [&](std::string_view extension) { return lower.ends_with(extension); });
    });
}

std::optional<std::string> SidecarNameOf(std::string_view imageName) {
    const std::string lower = LowerCase(imageName);
    for (const DiskFormat* format : Table) {
        const SidecarRule& rule = format->Sidecar;
        // Every name ends with an empty extension, so a row without a sidecar must be passed over
        // first.
        if (rule.ImageExtension.empty() || !lower.ends_with(rule.ImageExtension)) continue;
        // In the case the image's extension is written in.
        const std::size_t stem = imageName.size() - rule.ImageExtension.size();
        // The letter after the point decides for the whole extension: "disk.DAT" and "disk.Dat"
        // both give "disk.DSC".
        const bool upper = std::isupper(static_cast<unsigned char>(imageName[stem + 1])) != 0;
        std::string name(imageName.substr(0, stem));
        for (const char ch : rule.Extension) {
            name.push_back(upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch);
        }
        return name;
    }
    return std::nullopt;
}

}  // namespace nelkor
