// Disk::Find: the entry that a path names.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include "model/Disk.h"
#include "text/EntryPath.h"
#include "formats/FormatRules.h"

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

// A leading ":N." as DFS writes a drive: the side it names, with the
// prefix taken off path. Without one, side. (A DFS name has a point after
// its first character, so ":N." is never the start of one.)
Result<int> TakeDrive(std::string_view& path, int side, int sides) {
    const std::size_t dot = path.find('.');
    if (!path.starts_with(':') || dot == std::string_view::npos) return side;
    const std::string_view digits = path.substr(1, dot - 1);
    int drive = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), drive);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return side;
    if (drive < 0 || drive % 2 != 0 || drive / 2 >= sides) {
        return Failure{"this disk has no drive " + std::string(digits) + (sides > 1 ? " (it has drives 0 and 2)" : " (it has drive 0)")};
    }
    path.remove_prefix(dot + 1);
    return drive / 2;
}

}  // namespace

Result<FoundEntry> Disk::Find(std::string_view path, int side) const {
    const Result<int> drive = TakeDrive(path, side, SeparateSides());
    if (!drive) return Failure{drive.Reason()};
    side = *drive;

    const std::string_view rootName = rules_->RootName;
    std::vector<std::string> parts{PathPart(std::string(path))};  // a DFS name is a whole path
    std::string where = "the catalogue";
    if (SeparateSides() > 1) where += " of drive " + std::to_string(DriveOf(side));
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
        const Result<const CatalogueEntry*> entry = PickEntry(listing, parts[i], where, rules_->WritePathPart);
        if (!entry) return Failure{entry.Reason()};
        found.append(found.empty() ? "" : ".").append(rules_->WritePathPart((*entry)->Name));
        if (i + 1 == parts.size()) return FoundEntry{**entry, found, side};
        if (!IsDirectory(**entry)) return Failure{found + " is not a directory"};
        where = found;
        listing = List(side, (*entry)->StartSector);
    }
}

}  // namespace nelkor
