#include "collection/IndexSchema.h"

#include <array>

namespace nelkor {
namespace {

// An entry's path is within its disk, a name the last part of it (on DFS
// the name within its directory). Names and paths compare ignoring case, as the filing systems do, and
// their indexes serve find's ranges of a literal beginning. A file's
// modified time is in nanoseconds since 1970. Rows are deleted by the scan
// from the entries up, so no foreign key need be enforced.
constexpr std::string_view Version1 = R"sql(
CREATE TABLE files(
  id INTEGER PRIMARY KEY,
  path TEXT NOT NULL UNIQUE,
  size INTEGER NOT NULL,
  modified INTEGER NOT NULL,
  sha1 BLOB,
  problem TEXT
);
CREATE TABLE disks(
  id INTEGER PRIMARY KEY,
  file_id INTEGER NOT NULL REFERENCES files(id),
  name TEXT NOT NULL,
  format TEXT NOT NULL,
  layout TEXT NOT NULL,
  title TEXT NOT NULL,
  boot_option INTEGER NOT NULL,
  sectors INTEGER NOT NULL,
  sectors_free INTEGER NOT NULL,
  problems TEXT,
  sha1 BLOB NOT NULL
);
CREATE INDEX disks_of_file ON disks(file_id);
CREATE INDEX disks_by_hash ON disks(sha1);
CREATE TABLE entries(
  id INTEGER PRIMARY KEY,
  disk_id INTEGER NOT NULL REFERENCES disks(id),
  path TEXT NOT NULL COLLATE NOCASE,
  name TEXT NOT NULL COLLATE NOCASE,
  directory TEXT NOT NULL,
  load INTEGER NOT NULL,
  exec INTEGER NOT NULL,
  length INTEGER NOT NULL,
  attributes TEXT NOT NULL,
  start_sector INTEGER NOT NULL,
  sha1 BLOB
);
CREATE INDEX entries_of_disk ON entries(disk_id);
CREATE INDEX entries_by_name ON entries(name);
CREATE INDEX entries_by_path ON entries(path);
CREATE INDEX entries_by_hash ON entries(sha1);
)sql";

constexpr std::string_view Version2 = R"sql(
ALTER TABLE entries ADD COLUMN inf_crc INTEGER;
UPDATE files SET modified = -1;
)sql";

// Entries kept in the order of their disk and their place in its walk, so
// that a disk's entries are one run of the table (no index of their own to
// keep up), and found by name or by hash only (EntryLookups): a path is
// matched among the entries of the name its last part gives. Disks are
// named within their file as the program names them now, so every file is
// read again.
constexpr std::string_view Version3 = R"sql(
CREATE TABLE entries_by_disk(
  disk_id INTEGER NOT NULL REFERENCES disks(id),
  number INTEGER NOT NULL,
  path TEXT NOT NULL COLLATE NOCASE,
  name TEXT NOT NULL COLLATE NOCASE,
  directory TEXT NOT NULL,
  load INTEGER NOT NULL,
  exec INTEGER NOT NULL,
  length INTEGER NOT NULL,
  attributes TEXT NOT NULL,
  start_sector INTEGER NOT NULL,
  inf_crc INTEGER,
  sha1 BLOB,
  PRIMARY KEY(disk_id, number)
) WITHOUT ROWID;
INSERT INTO entries_by_disk
  SELECT disk_id, row_number() OVER (PARTITION BY disk_id ORDER BY id) - 1, path, name, directory, load, exec,
         length, attributes, start_sector, inf_crc, sha1 FROM entries;
DROP TABLE entries;
ALTER TABLE entries_by_disk RENAME TO entries;
UPDATE files SET modified = -1;
)sql";

constexpr std::array<std::string_view, IndexSchemaVersion> Steps{Version1, Version2, Version3};

}  // namespace

std::span<const std::string_view> IndexSchemaSteps() { return Steps; }

const std::string_view MakeEntryLookups =
    "CREATE INDEX IF NOT EXISTS entries_by_name ON entries(name, sha1);"
    "CREATE INDEX IF NOT EXISTS entries_by_hash ON entries(sha1);";

const std::string_view DropEntryLookups =
    "DROP INDEX IF EXISTS entries_by_name;"
    "DROP INDEX IF EXISTS entries_by_hash;";

}  // namespace nelkor
