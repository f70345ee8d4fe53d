#include "collection/IndexQueries.h"

#include <sqlite3.h>

#include <algorithm>
#include <exception>
#include <map>

#include "collection/DiskRecord.h"
#include "collection/Sqlite.h"
#include "collection/Wildcard.h"

namespace nelkor {
namespace {

// The columns of an entry and where it lies, in the order EntryAt reads them.
constexpr std::string_view EntryColumns =
    "f.path, d.name, d.format, d.title, e.path, e.name, e.directory, e.attributes, e.load, e.exec, e.length, "
    "e.start_sector, e.inf_crc, e.sha1";
constexpr std::string_view EntryTables = " FROM entries e JOIN disks d ON d.id = e.disk_id JOIN files f ON f.id = d.file_id";

std::optional<Sha1Digest> DigestAt(const sqlite::Statement& row, int column) {
    const std::span<const std::uint8_t> blob = row.Blob(column);
    if (row.IsNull(column) || blob.size() != Sha1Digest{}.size()) return std::nullopt;
    Sha1Digest digest{};
    std::copy(blob.begin(), blob.end(), digest.begin());
    return digest;
}

IndexedEntry EntryAt(const sqlite::Statement& row) {
    IndexedEntry entry;
    entry.File = row.Text(0);
    entry.Disk = row.Text(1);
    entry.Format = row.Text(2);
    entry.Title = row.Text(3);
    entry.Path = PathInFile(entry.Disk, row.Text(4));
    entry.Name = row.Text(5);
    entry.Directory = row.Text(6);
    entry.Attributes = row.Text(7);
    entry.LoadAddress = static_cast<std::uint32_t>(row.Integer(8));
    entry.ExecAddress = static_cast<std::uint32_t>(row.Integer(9));
    entry.Length = static_cast<std::uint32_t>(row.Integer(10));
    entry.StartSector = static_cast<std::uint32_t>(row.Integer(11));
    if (!row.IsNull(12)) entry.InfCrc = static_cast<std::uint16_t>(row.Integer(12));
    entry.Hash = DigestAt(row, 13);
    return entry;
}

// What follows the pattern's last point: the whole pattern when it has
// none. One with a backslash, which may escape a point, is taken whole, so
// that it is matched against every entry.
std::string_view LastPartOf(std::string_view pattern) {
    if (pattern.find('\\') != std::string_view::npos) return {};
    const std::size_t point = pattern.rfind('.');
    return point == std::string_view::npos ? pattern : pattern.substr(point + 1);
}

// Runs the work, turning SQLite's failures into the reason.
template <typename T, typename Work>
Result<T> Asking(Work work) {
    try {
        return work();
    } catch (const std::exception& failure) {
        return Failure{failure.what()};
    }
}

}  // namespace

Result<void> FindEntries(const IndexDatabase& index, const EntryQuery& query,
                         const std::function<void(const IndexedEntry&)>& hit) {
    return Asking<void>([&]() -> Result<void> {
        // A pattern that matches a path matches it part by part (neither
        // wildcard stands for a point), so its last part matches the entry's
        // name. Names hold 7-bit characters only, so every name that begins
        // with that part's literal beginning sorts below it followed by
        // U+0080: the index of names gives the candidates. A path may leave
        // out the root's "$.", as extract takes it; on DFS that is the
        // directory a name without one is in.
        const std::string lastPart = LiteralPrefix(LastPartOf(query.Pattern));
        // One that begins with a colon names the disk first, as find prints
        // a path: it is matched against the path in the file.
        const bool named = query.Pattern.starts_with(':');
        const bool rooted = named || query.Pattern.starts_with('$');
        const std::string fromRoot = rooted ? query.Pattern : "$." + query.Pattern;
        const std::string pathMatched =
            named ? "CASE d.name WHEN '' THEN e.path ELSE d.name || '.' || e.path END" : "e.path";
        std::string sql = "SELECT " + std::string(EntryColumns) + std::string(EntryTables) +
                          " WHERE (fs_match(?3, e.name) OR fs_match(?3, e.path) OR fs_match(?4, " + pathMatched + "))";
        if (!lastPart.empty()) sql += " AND e.name >= ?1 AND e.name < ?2";
        if (query.LoadAddress) sql += " AND e.load = ?5";
        if (query.ExecAddress) sql += " AND e.exec = ?6";
        if (query.Length) sql += " AND e.length = ?7";
        if (query.Hash) sql += " AND e.sha1 = ?8";
        if (query.Format) sql += " AND d.format = ?9 COLLATE NOCASE";
        if (query.Title) sql += " AND fs_match(?10, d.title)";
        sql += " ORDER BY f.path, d.name, e.number";
        sqlite::Statement find(index.Handle(), sql);
        if (!lastPart.empty()) find.Bind(1, lastPart).Bind(2, lastPart + "\xC2\x80");
        find.Bind(3, query.Pattern).Bind(4, fromRoot);
        if (query.LoadAddress) find.Bind(5, std::int64_t{*query.LoadAddress});
        if (query.ExecAddress) find.Bind(6, std::int64_t{*query.ExecAddress});
        if (query.Length) find.Bind(7, std::int64_t{*query.Length});
        if (query.Hash) find.Bind(8, std::span<const std::uint8_t>(*query.Hash));
        if (query.Format) find.Bind(9, *query.Format);
        if (query.Title) find.Bind(10, *query.Title);
        while (find.Step()) hit(EntryAt(find));
        return {};
    });
}

Result<std::vector<EntryGroup>> DuplicateEntries(const IndexDatabase& index) {
    return Asking<std::vector<EntryGroup>>([&] {
        // The hashes are grouped from their lookup alone; the empty files,
        // which share one hash, are left out with the rows, since entries of
        // one hash have one length.
        sqlite::Statement copies(index.Handle(),
                                 "WITH copied AS (SELECT sha1 FROM entries WHERE sha1 IS NOT NULL"
                                 " GROUP BY sha1 HAVING count(*) > 1) SELECT " +
                                     std::string(EntryColumns) + std::string(EntryTables) +
                                     " JOIN copied c ON c.sha1 = e.sha1 WHERE e.length > 0"
                                     " ORDER BY e.sha1, f.path, d.name, e.number");
        std::vector<EntryGroup> groups;
        while (copies.Step()) {
            IndexedEntry entry = EntryAt(copies);
            if (groups.empty() || groups.back().Hash != *entry.Hash) groups.push_back({*entry.Hash, entry.Length, {}});
            groups.back().Copies.push_back(std::move(entry));
        }
        std::stable_sort(groups.begin(), groups.end(), [](const EntryGroup& a, const EntryGroup& b) {
            if (a.Copies.size() != b.Copies.size()) return a.Copies.size() > b.Copies.size();
            return a.Length > b.Length;
        });
        return groups;
    });
}

Result<std::vector<DiskGroup>> DuplicateDisks(const IndexDatabase& index) {
    return Asking<std::vector<DiskGroup>>([&] {
        sqlite::Statement copies(index.Handle(),
                                 "WITH copied AS (SELECT sha1 FROM disks GROUP BY sha1 HAVING count(*) > 1)"
                                 " SELECT f.path, d.name, d.format, d.title, d.sha1 FROM disks d"
                                 " JOIN files f ON f.id = d.file_id JOIN copied c ON c.sha1 = d.sha1"
                                 " ORDER BY d.sha1, f.path, d.name");
        std::vector<DiskGroup> groups;
        while (copies.Step()) {
            const Sha1Digest hash = DigestAt(copies, 4).value_or(Sha1Digest{});
            if (groups.empty() || groups.back().Hash != hash) groups.push_back({hash, {}});
            groups.back().Copies.push_back({copies.Text(0), copies.Text(1), copies.Text(2), copies.Text(3)});
        }
        std::stable_sort(groups.begin(), groups.end(),
                         [](const DiskGroup& a, const DiskGroup& b) { return a.Copies.size() > b.Copies.size(); });
        return groups;
    });
}

Result<std::vector<NameGroup>> SameNameDiffering(const IndexDatabase& index) {
    return Asking<std::vector<NameGroup>>([&] {
        sqlite::Statement differing(index.Handle(),
                                    "WITH differing AS (SELECT name FROM entries WHERE sha1 IS NOT NULL"
                                    " GROUP BY name HAVING count(DISTINCT sha1) > 1) SELECT " +
                                        std::string(EntryColumns) + std::string(EntryTables) +
                                        " JOIN differing n ON n.name = e.name WHERE e.sha1 IS NOT NULL"
                                        " ORDER BY e.name, e.sha1, f.path, d.name, e.number");
        std::vector<NameGroup> groups;
        std::vector<std::size_t> contents;  // of each group
        while (differing.Step()) {
            IndexedEntry entry = EntryAt(differing);
            const bool sameName = !groups.empty() && sqlite3_stricmp(groups.back().Name.c_str(), entry.Name.c_str()) == 0;
            if (!sameName) {
                groups.push_back({entry.Name, {}});
                contents.push_back(0);
            }
            if (groups.back().Entries.empty() || groups.back().Entries.back().Hash != entry.Hash) ++contents.back();
            groups.back().Entries.push_back(std::move(entry));
        }
        std::vector<std::size_t> order(groups.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return contents[a] > contents[b]; });
        std::vector<NameGroup> sorted;
        sorted.reserve(groups.size());
        for (const std::size_t i : order) sorted.push_back(std::move(groups[i]));
        return sorted;
    });
}

}  // namespace nelkor
