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

constexpr std::array<std::string_view, IndexSchemaVersion> Steps{Version1, Version2};

}  // namespace

std::span<const std::string_view> IndexSchemaSteps() { return Steps; }

}  // namespace nelkor
