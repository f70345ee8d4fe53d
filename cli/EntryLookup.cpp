/*
 * Resolves a path to one catalogue entry, or to a message that says why not. A DFS path is a
 * single name looked up in the one catalogue; an ADFS path is split at its dots and followed from
 * the root, with one directory read for each part. Both leave the choice among a directory's
 * entries to PickEntry, which writes its message straight into the lookup's Error. The entry found
 * is copied into the result, since PickEntry's pointer leads into a listing local to the search.
 */
#include "EntryLookup.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "AdfsDirectory.h"
#include "CatalogueWalk.h"
#include "DfsCatalogue.h"

namespace nelkor::cli {
namespace {

// Names of different lengths compare unequal, as both ends are given to std::equal. The casts
// matter: std::tolower is undefined for a negative char other than EOF.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Entries whose name comes out empty are skipped, so an empty result means there is nothing to
// name, which PickEntry reports as an empty directory.
std::string NamesOf(const std::vector<const CatalogueEntry*>& entries) {
    std::string names;
    for (const CatalogueEntry* entry : entries) {
        if (PathPart(entry->Name).empty()) continue;
        if (!names.empty()) names += ", ";
        names += PathPart(entry->Name);
    }
    return names;
}

// The entry of the listing that part names; nullptr with error set when
// none or several do. where names the directory in messages.
const CatalogueEntry* PickEntry(const Catalogue& listing, std::string_view part, std::string_view where,
                                std::string& error) {
    std::vector<const CatalogueEntry*> all, ignoringCase;
    for (const CatalogueEntry& entry : listing.Listed()) {
        // An exact match returns at once, even after others matched ignoring case: with both
        // "Prog" and "PROG" listed, "PROG" finds the second and is not ambiguous.
        if (PathPart(entry.Name) == part) return &entry;
        if (SameIgnoringCase(PathPart(entry.Name), part)) ignoringCase.push_back(&entry);
        all.push_back(&entry);
    }
    if (ignoringCase.size() == 1) return ignoringCase.front();

    const std::string quoted = "'" + std::string(part) + "'";
    if (ignoringCase.size() > 1) {
        error = quoted + " matches several entries of " + std::string(where) + " when case is ignored (" +
                NamesOf(ignoringCase) + "); give the name in its exact case";
    } else if (const std::string names = NamesOf(all); names.empty()) {
        error = "no entry " + quoted + ": " + std::string(where) + " is empty";
    } else {
        error = "no entry " + quoted + " in " + std::string(where) + ", which holds: " + names;
    }
    return nullptr;
}

// "A.B" gives "A" and "B"; an empty path gives one empty part, so the result holds at least one.
// For the last part dot is npos, and substr cuts the oversized count at the end of the path.
std::vector<std::string> SplitParts(std::string_view path) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t dot = path.find('.', start);
        parts.push_back(PathPart(std::string(path.substr(start, dot - start))));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

EntryLookup FindDfsEntry(const DiskImage& image, std::string_view path) {
    Catalogue catalogue;
    ReadDfsCatalogue(image, catalogue);
    EntryLookup lookup;
    if (const CatalogueEntry* entry = PickEntry(catalogue, PathPart(std::string(path)), "the catalogue", lookup.Error)) {
        lookup.Entry = *entry;
        lookup.Path = PathPart(entry->Name);
    }
    return lookup;
}

EntryLookup FindAdfsEntry(const DiskImage& image, std::string_view path) {
    EntryLookup lookup;
    if (path == "$") {
        lookup.Error = "$ is the root directory, not a file";
        return lookup;
    }
    if (path.starts_with("$.")) path.remove_prefix(2);

    Catalogue listing;
    ReadAdfsDirectory(image, AdfsRootSector, listing);
    std::string where = "$";
    const std::vector<std::string> parts = SplitParts(path);
    // Needs no end condition: the pass for the last part returns, so parts[i] stays in range. For
    // "DIR.FILE", where grows from "$" to "$.DIR" to "$.DIR.FILE", in the disk's own spelling.
    for (std::size_t i = 0;; ++i) {
        const CatalogueEntry* entry = PickEntry(listing, parts[i], where, lookup.Error);
        if (!entry) return lookup;
        where += "." + PathPart(entry->Name);
        if (i + 1 == parts.size()) {
            lookup.Entry = *entry;
            lookup.Path = where;
            return lookup;
        }
        if (!IsDirectory(*entry)) {
            lookup.Error = where + " is not a directory";
            return lookup;
        }
        ReadAdfsDirectory(image, EnterDirectory(*entry), listing);
    }
}

}  // namespace

// Every type other than AdfsDisk is looked up as DFS.
EntryLookup FindEntry(const DiskImage& image, char diskType, std::string_view path) {
    return diskType == AdfsDisk ? FindAdfsEntry(image, path) : FindDfsEntry(image, path);
}

}  // namespace nelkor::cli
