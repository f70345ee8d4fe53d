// Disk::Find: the entry that a path names.
#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "model/Disk.h"
#include "text/EntryPath.h"

namespace nelkor {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// How a format writes a name as a part of a path.
using PartWriter = std::string (*)(std::string_view name);

// The names as a path would give them, so that each can be typed back.
std::string NamesOf(const std::vector<const CatalogueEntry*>& entries, PartWriter write) {
    std::string names;
    for (const CatalogueEntry* entry : entries) {
        const std::string part = write(entry->Name);
        if (part.empty()) continue;
        if (!names.empty()) names += ", ";
        names += part;
    }
    return names;
}

// The entry of the listing that part names, or why none is. where names
// the directory in the reason.
Result<const CatalogueEntry*> PickEntry(const Listing& listing, std::string_view part, std::string_view where,
                                        PartWriter write) {
    std::vector<const CatalogueEntry*> all, ignoringCase;
    for (const CatalogueEntry& entry : listing.Entries) {
        if (PathPart(entry.Name) == part) return &entry;
        if (SameIgnoringCase(PathPart(entry.Name), part)) ignoringCase.push_back(&entry);
        all.push_back(&entry);
    }
    if (ignoringCase.size() == 1) return ignoringCase.front();

    const std::string quoted = "'" + std::string(part) + "'";
    if (ignoringCase.size() > 1) {
        return Failure{quoted + " matches several entries of " + std::string(where) + " when case is ignored (" +
                       NamesOf(ignoringCase, write) + "); give the name in its exact case"};
    }
    if (const std::string names = NamesOf(all, write); !names.empty()) {
        return Failure{"no entry " + quoted + " in " + std::string(where) + ", which holds: " + names};
    }
    return Failure{"no entry " + quoted + ": " + std::string(where) + " is empty"};
}

// A leading ":N." as DFS writes a drive, or ":NV." with a volume letter:
// the name it gives, with the prefix taken off path. None when the path has
// no such prefix. (A DFS name has a point after its first character, so
// ":N." is never the start of one.)
std::optional<std::string> TakeDrive(std::string_view& path) {
    const std::size_t dot = path.find('.');
    if (!path.starts_with(':') || dot == std::string_view::npos) return std::nullopt;
    std::string_view name = path.substr(1, dot - 1);
    std::string_view digits = name;
    if (!digits.empty() && digits.back() >= 'A' && digits.back() <= 'H') digits.remove_suffix(1);
    const bool signedDigits = digits.starts_with('-') && digits.size() > 1;
    const std::string_view unsignedDigits = signedDigits ? digits.substr(1) : digits;
    if (unsignedDigits.empty() ||
        !std::all_of(unsignedDigits.begin(), unsignedDigits.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
        return std::nullopt;
    }
    path.remove_prefix(dot + 1);
    return std::string(name);
}

}  // namespace

Result<FoundEntry> Disk::Find(std::string_view path, int side) const {
    if (const std::optional<std::string> drive = TakeDrive(path)) {
        const Result<int> named = UnitNamed(*drive);
        if (!named) return Failure{named.Reason()};
        side = *named;
    }

    const std::string_view rootName = format_->RootName;
    std::vector<std::string> parts{PathPart(std::string(path))};  // a DFS name is a whole path
    std::string where = "the catalogue";
    if (units_.size() > 1) where += " of " + std::string(format_->UnitWord) + " " + Unit(side).Name;
    if (!rootName.empty()) {
        parts = SplitEntryPath(path);
        if (parts.size() == 1 && parts.front() == rootName) {
            return Failure{std::string(rootName) + " is the root directory, not a file"};
        }
        if (parts.size() > 1 && parts.front() == rootName) parts.erase(parts.begin());
        where = rootName;
    }

    Listing listing = List(side, RootSector());
    const std::string root = RootPath(side);
    std::string found = root;
    for (std::size_t i = 0;; ++i) {
        const Result<const CatalogueEntry*> entry = PickEntry(listing, parts[i], where, format_->WritePathPart);
        if (!entry) return Failure{entry.Reason()};
        found.append(found.empty() ? "" : ".").append(format_->WritePathPart((*entry)->Name));
        if (i + 1 == parts.size()) return FoundEntry{**entry, found, side};
        if (!IsDirectory(**entry)) return Failure{found + " is not a directory"};
        where = found;
        listing = List(side, (*entry)->StartSector);
    }
}

}  // namespace nelkor
