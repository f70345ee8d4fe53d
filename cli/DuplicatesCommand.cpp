/*
 * Lists what the index holds more than once: disks, entries, or names whose contents differ.
 * RunDuplicates opens the index for reading, runs the one query that the request picks and hands
 * its groups to the matching writer. The three writers share WriteGroups, which sets the spacing,
 * and each supplies the text or JSON of a single group.
 */
#include "DuplicatesCommand.h"

#include <nlohmann/json.hpp>

#include "EntryJson.h"
#include "ExitStatus.h"
#include "IndexPlace.h"
#include "IndexedJson.h"
#include "Messages.h"
#include "TerminalText.h"
#include "collection/DiskRecord.h"
#include "collection/IndexQueries.h"

namespace nelkor::cli {
namespace {

// Writes each group, a blank line between them.
template <typename Group, typename Write>
void WriteGroups(const std::vector<Group>& groups, std::ostream& out, bool json, Write write) {
    // The blank line goes before each group but the first, so none trails at the end. JSON gets
    // none: its groups follow one another as separate values, with no array around them.
    bool first = true;
    for (const Group& group : groups) {
        if (!json && !first) out << '\n';
        first = false;
        write(group);
    }
}

void WriteEntries(const std::vector<EntryGroup>& groups, bool json, std::ostream& out) {
    WriteGroups(groups, out, json, [&](const EntryGroup& group) {
        if (json) {
            // The copies share one content, so the hash and the length are written once for the
            // group and not with each copy.
            nlohmann::ordered_json copies = nlohmann::ordered_json::array();
            for (const IndexedEntry& entry : group.Copies) copies.push_back(IndexedEntryJson(entry));
            out << JsonText({{"sha1", HexDigest(group.Hash)}, {"length", group.Length}, {"copies", copies}}, -1) << '\n';
            return;
        }
        out << group.Copies.size() << " copies of " << group.Length << " bytes, SHA-1 " << HexDigest(group.Hash) << ":\n";
        for (const IndexedEntry& entry : group.Copies) out << "  " << IndexedEntryLine(entry, out) << '\n';
    });
}

void WriteDisks(const std::vector<DiskGroup>& groups, bool json, std::ostream& out) {
    WriteGroups(groups, out, json, [&](const DiskGroup& group) {
        if (json) {
            nlohmann::ordered_json copies = nlohmann::ordered_json::array();
            for (const IndexedDisk& disk : group.Copies) {
                // The disk's fields are named here, while entries get theirs from
                // IndexedEntryJson; the hash is left to the group.
                copies.push_back({{"file", disk.File}, {"disk", disk.Disk}, {"format", disk.Format}, {"title", disk.Title}});
            }
            out << JsonText({{"sha1", HexDigest(group.Hash)}, {"copies", copies}}, -1) << '\n';
            return;
        }
        out << group.Copies.size() << " copies of one disk, SHA-1 " << HexDigest(group.Hash) << ":\n";
        for (const IndexedDisk& disk : group.Copies) out << "  " << IndexedDiskLine(disk, out) << '\n';
    });
}

void WriteNames(const std::vector<NameGroup>& groups, bool json, std::ostream& out) {
    WriteGroups(groups, out, json, [&](const NameGroup& group) {
        if (json) {
            nlohmann::ordered_json entries = nlohmann::ordered_json::array();
            for (const IndexedEntry& entry : group.Entries) entries.push_back(IndexedEntryJson(entry));
            out << JsonText({{"name", group.Name}, {"entries", entries}}, -1) << '\n';
            return;
        }
        out << ShownName(out, group.Name) << ": contents that differ:\n";
        for (const IndexedEntry& entry : group.Entries) {
            // Here the hash stands on each line, since it is what tells entries of one name apart.
            // Every entry of such a group must have one, as it is read without a test.
            out << "  " << HexDigest(*entry.Hash) << "  " << IndexedEntryLine(entry, out) << '\n';
        }
    });
}

}  // namespace

int RunDuplicates(const DuplicatesRequest& request, std::ostream& out, std::ostream& err) {
    const OpenedIndex opened = OpenIndex(request.Database, IndexDatabase::Access::Read);
    if (!opened.Index) {
        // Names the path that OpenIndex settled on, not the request's own Database.
        Report(err, opened.Path, opened.Index.Reason());
        return ExitFailure;
    }
    // The three queries give groups of different types, so each branch leaves its reason here and
    // one report serves all. Empty means that the query worked.
    std::string failure;
    // Tested first, so Disks wins if SameName is set too.
    if (request.Disks) {
        const auto groups = DuplicateDisks(*opened.Index);
        if (groups) WriteDisks(*groups, request.Json, out); else failure = groups.Reason();
    } else if (request.SameName) {
        const auto groups = SameNameDiffering(*opened.Index);
        if (groups) WriteNames(*groups, request.Json, out); else failure = groups.Reason();
    } else {
        // The default when neither is asked for. Finding no groups writes nothing and still ends
        // in success.
        const auto groups = DuplicateEntries(*opened.Index);
        if (groups) WriteEntries(*groups, request.Json, out); else failure = groups.Reason();
    }
    if (!failure.empty()) {
        Report(err, opened.Path, failure);
        return ExitFailure;
    }
    return ExitSuccess;
}

}  // namespace nelkor::cli
