/*
 * Brings an index up to date with the host's files: it sets what the index knows against what lies
 * at the paths given, removes the rows of what is gone, and reads what is new or changed. A pool
 * of threads reads the files and turns them into records; the calling thread alone uses the
 * database and writes those records in batches. The order matters: the known rows are loaded
 * first, removals are committed before reading begins, and the lookups are made after the last
 * batch.
 */
#include "collection/IndexScan.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "collection/DiskRecord.h"
#include "collection/DisksInFile.h"
#include "collection/FolderWalk.h"
#include "collection/IndexSchema.h"
#include "collection/Sqlite.h"

namespace nelkor {
namespace {

// The longest a scan goes before it commits (ScanOptions::FilesPerCommit).
constexpr std::chrono::milliseconds CommitEvery{1000};

// A file to take into the index, as the host has it before it is read.
struct Candidate {
    std::string Path;
    TakeFiles Take = TakeFiles::Every;
    // Size and Modified are taken before the file is read. If it changes during the reading, the
    // index holds the earlier stamp, so the next scan sees a difference and reads it again.
    std::uint64_t Size = 0;
    std::int64_t Modified = 0;
};

// What the index has of a file.
struct KnownFile {
    std::int64_t Id = 0;
    std::uint64_t Size = 0;
    std::int64_t Modified = 0;
    bool Read = false;  // without a problem
};

// A file as read: its rows to be.
struct FileRead {
    Candidate File;
    std::optional<Sha1Digest> Hash;  // none when it holds no disk, or cannot be read
    std::optional<std::string> Problem;
    std::vector<DiskRecord> Disks;
    std::vector<RefusedDisk> Refused;  // disks of it that cannot be opened
};

// Gives one spelling to a path, since paths are compared as text and serve as keys. A trailing
// separator is dropped, so "/disks/games/" and "/disks/x/../games" both become "/disks/games"; a
// root such as "/" keeps its own. Symbolic links are not resolved.
std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(HostPath(path), error).lexically_normal();
    if (!absolute.has_filename() && absolute.has_parent_path() && absolute != absolute.root_path()) {
        absolute = absolute.parent_path();
    }
    return Utf8Path(absolute);
}

// Whether path is root or lies below it.
bool Below(const std::string& path, const std::string& root) {
    if (path == root) return true;
    if (!path.starts_with(root)) return false;
    // In range, because path begins with root and is not equal to it, so it is longer. The
    // character after root must be a separator unless root ends in one: "/disks/a" is below
    // "/disks", but "/disks2/a" is not.
    const char after = path[root.size()];
    return root.ends_with('/') || root.ends_with('\\') || after == '/' || after == '\\';
}

// Whether path is one of the index's own files: the database, its
// write-ahead log, its shared memory and its journal.
bool OfTheIndex(const std::string& path, const std::string& index) {
    if (!path.starts_with(index)) return false;
    const std::string_view rest = std::string_view(path).substr(index.size());
    return rest.empty() || rest == "-wal" || rest == "-shm" || rest == "-journal";
}

// The size and modified time, in nanoseconds since 1970, or the reason.
Result<std::pair<std::uint64_t, std::int64_t>> Stamp(const std::string& path) {
    std::error_code error;
    const std::filesystem::path host = HostPath(path);
    const std::uintmax_t size = std::filesystem::file_size(host, error);
    if (error) return Failure{error.message()};
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(host, error);
    if (error) return Failure{error.message()};
    // Stamps are compared for equality, so the time is kept as finely as the host gives it: a file
    // rewritten within the same second at the same size can still be told from the old one.
    const auto since1970 = std::chrono::file_clock::to_sys(time).time_since_epoch();
    return std::pair{static_cast<std::uint64_t>(size),
                     static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(since1970).count())};
}

// Runs on the pool's threads, so it touches no database and turns a std::exception into the file's
// Problem: one that left the thread's function would end the program.
FileRead ReadForIndex(const Candidate& file) {
    FileRead read{file, std::nullopt, std::nullopt, {}, {}};
    try {
        Result<FileHolding> holding =
            ForEachDiskIn(file.Path, std::nullopt, file.Take, HashFile::Yes,
                          [&](const DiskInFile& disk) { read.Disks.push_back(RecordDisk(disk)); });
        if (holding) {
            read.Hash = holding->Hash;
            read.Refused = std::move(holding->Refused);
        } else {
            read.Problem = holding.Reason();
        }
    } catch (const std::exception& failure) {
        read.Problem = failure.what();
    }
    // Disks are recorded while the file is still being walked, so a failure part of the way
    // through leaves some behind. They are dropped, and a file with a problem has no disks.
    if (read.Problem) read.Disks.clear();
    return read;
}

// The statements that write one file's rows.
class IndexWriter {
public:
    explicit IndexWriter(sqlite3* db)
        : db_(db),
          dropEntries_(db, "DELETE FROM entries WHERE disk_id IN (SELECT id FROM disks WHERE file_id = ?1)"),
          dropDisks_(db, "DELETE FROM disks WHERE file_id = ?1"),
          dropFile_(db, "DELETE FROM files WHERE id = ?1"),
          updateFile_(db, "UPDATE files SET size = ?2, modified = ?3, sha1 = ?4, problem = ?5 WHERE id = ?1"),
          addFile_(db, "INSERT INTO files(path, size, modified, sha1, problem) VALUES(?1, ?2, ?3, ?4, ?5)"),
          addDisk_(db,
                   "INSERT INTO disks(file_id, name, format, layout, title, boot_option, sectors, sectors_free, "
                   "problems, sha1) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"),
          addEntry_(db,
                    "INSERT INTO entries(disk_id, number, path, name, directory, load, exec, length, attributes, "
                    "start_sector, sha1, inf_crc) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)") {}

    void Remove(std::int64_t file) {
        DropRows(file);
        dropFile_.Bind(1, file).Run();
    }

    // Replaces the rows of a file the index knows, keeping its id, or adds a new file when known
    // is empty. It runs many statements and opens no transaction, so the caller must hold one for
    // a file's rows to appear together.
    void Write(const FileRead& read, const std::optional<std::int64_t>& known) {
        // Gives a view of the digest, not a copy, so the digest passed must stay alive until the
        // statement has run. No digest becomes NULL.
        const auto hash = [](const std::optional<Sha1Digest>& digest) {
            return digest ? std::optional<std::span<const std::uint8_t>>(*digest) : std::nullopt;
        };
        std::int64_t file = 0;
        if (known) {
            file = *known;
            DropRows(file);
            updateFile_.Bind(1, file);
            Fill(updateFile_, read, hash(read.Hash)).Run();
        } else {
            addFile_.Bind(1, read.File.Path);
            Fill(addFile_, read, hash(read.Hash)).Run();
            // The id must be taken before the next insert on this connection, which would replace
            // it; the same holds for diskId below.
            file = sqlite3_last_insert_rowid(db_);
        }
        for (const DiskRecord& disk : read.Disks) {
            addDisk_.Bind(1, file).Bind(2, disk.Name).Bind(3, disk.Format).Bind(4, disk.Layout).Bind(5, disk.Title);
            addDisk_.Bind(6, std::int64_t{disk.BootOption}).Bind(7, std::int64_t{disk.Sectors}).Bind(8, disk.SectorsFree);
            // No problems is stored as NULL, not as an empty text.
            addDisk_.Bind(9, disk.Problems.empty() ? std::nullopt : std::optional<std::string_view>(disk.Problems));
            addDisk_.Bind(10, std::span<const std::uint8_t>(disk.Hash)).Run();
            const std::int64_t diskId = sqlite3_last_insert_rowid(db_);
            // Counts from 0 on each disk, so three entries get 0, 1 and 2. The queries sort by it
            // to give entries back in the order they were recorded.
            std::int64_t number = 0;
            for (const EntryRecord& entry : disk.Entries) {
                addEntry_.Bind(1, diskId).Bind(2, number++).Bind(3, entry.Path).Bind(4, entry.Name).Bind(5, entry.Directory);
                addEntry_.Bind(6, std::int64_t{entry.LoadAddress}).Bind(7, std::int64_t{entry.ExecAddress});
                addEntry_.Bind(8, std::int64_t{entry.Length}).Bind(9, entry.Attributes);
                addEntry_.Bind(10, std::int64_t{entry.StartSector}).Bind(11, hash(entry.Hash));
                // NULL keeps a missing CRC apart from a CRC of 0.
                addEntry_.Bind(12, entry.InfCrc ? std::optional<std::int64_t>(*entry.InfCrc) : std::nullopt).Run();
            }
        }
    }

private:
    // Entries go first: they are found through the rows of their disks, and once those are deleted
    // nothing would tie the entries to the file.
    void DropRows(std::int64_t file) {
        dropEntries_.Bind(1, file).Run();
        dropDisks_.Bind(1, file).Run();
    }

    // Binds parameters 2 to 5, which mean the same in updateFile_ and addFile_. Parameter 1
    // differs, an id in one and a path in the other, so the caller binds it. The two statements
    // must keep this numbering.
    static sqlite::Statement& Fill(sqlite::Statement& statement, const FileRead& read,
                                   const std::optional<std::span<const std::uint8_t>>& hash) {
        statement.Bind(2, static_cast<std::int64_t>(read.File.Size)).Bind(3, read.File.Modified).Bind(4, hash);
        return statement.Bind(5, read.Problem);
    }

    sqlite3* db_;
    sqlite::Statement dropEntries_, dropDisks_, dropFile_, updateFile_, addFile_, addDisk_, addEntry_;
};

// Read is false for a file stored with a problem, which makes the scan try it again even when its
// size and time are unchanged.
std::map<std::string, KnownFile> KnownFiles(sqlite3* db) {
    std::map<std::string, KnownFile> known;
    sqlite::Statement files(db, "SELECT id, path, size, modified, problem IS NULL FROM files");
    while (files.Step()) {
        known.emplace(files.Text(1), KnownFile{files.Integer(0), static_cast<std::uint64_t>(files.Integer(2)),
                                               files.Integer(3), files.Integer(4) != 0});
    }
    return known;
}

// Files read by a few threads, handed to the one that writes them in the
// order they are done; no more than a few wait, so memory stays small.
class ReadingPool {
public:
    ReadingPool(const std::vector<Candidate>& files, unsigned threads) : files_(files) {
        // No more threads than files: 8 threads for 2 files give 2 workers, room for 8 finished
        // files, and a wake-up when 4 are left. The room is set before the workers start, since
        // they read it without the lock.
        const std::size_t count = std::max<std::size_t>(1, std::min<std::size_t>(threads, files.size()));
        most_ = 4 * count;
        for (std::size_t i = 0; i < count && !files.empty(); ++i) workers_.emplace_back([this] { Work(); });
    }
    ~ReadingPool() {
        {
            // Set under the lock, so that a worker about to wait for room cannot miss it. A worker
            // in the middle of a file finishes that file before it sees the flag.
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        room_.notify_all();
    }

    // The next file read; none once every file has been handed out.
    std::optional<FileRead> Next() {
        std::unique_lock lock(mutex_);
        // Without this check, the call after the last file would wait for ever, as no worker would
        // add another. An empty list ends here too, having started no workers.
        if (handed_ == files_.size()) return std::nullopt;
        ready_.wait(lock, [&] { return !done_.empty(); });
        FileRead read = std::move(done_.front());
        done_.pop_front();
        ++handed_;
        // The readers that wait for room are woken together once half of it
        // is free, not one at a time: waking a thread costs the writer,
        // which is the one that sets the pace.
        if (done_.size() == most_ / 2) room_.notify_all();
        return read;
    }

private:
    void Work() {
        // The shared counter gives each index to one worker. The file is read outside the lock,
        // which is held just to add the result to the queue.
        for (std::size_t i = next_++; i < files_.size(); i = next_++) {
            FileRead read = ReadForIndex(files_[i]);
            std::unique_lock lock(mutex_);
            room_.wait(lock, [&] { return done_.size() < most_ || stopping_; });
            if (stopping_) return;
            done_.push_back(std::move(read));
            ready_.notify_one();
        }
    }

    const std::vector<Candidate>& files_;
    std::atomic<std::size_t> next_{0};
    std::size_t most_ = 0;
    std::mutex mutex_;
    std::condition_variable ready_, room_;
    std::deque<FileRead> done_;
    std::size_t handed_ = 0;
    bool stopping_ = false;
    std::vector<std::jthread> workers_;  // declared last: joined first
};

// Makes the lookups that are missing. Their sorts go quickest in a few MiB
// that stay in the processor's caches, in runs that the threads sort
// apart, rather than in the large cache of pages that inserts want.
void MakeLookups(sqlite3* db, unsigned threads) {
    constexpr int SortingCacheKiB = 2048;
    sqlite::Statement cache(db, "PRAGMA cache_size");
    const std::int64_t pages = cache.Step() ? cache.Integer(0) : 0;
    // A negative cache_size counts KiB and a positive one counts pages, so the old value is put
    // back below exactly as it was read, sign included.
    sqlite::Execute(db, "PRAGMA cache_size = " + std::to_string(-SortingCacheKiB) +
                            "; PRAGMA threads = " + std::to_string(std::min(threads, 8u)));
    sqlite::Execute(db, MakeEntryLookups);
    sqlite::Execute(db, "PRAGMA cache_size = " + std::to_string(pages));
}

}  // namespace

Result<ScanOutcome> ScanIntoIndex(IndexDatabase& index, const std::vector<std::string>& paths,
                                  const ScanOptions& options) {
    sqlite3* db = index.Handle();
    ScanOutcome outcome;
    const auto unreadable = [&](const std::string& path, const std::string& reason) {
        ++outcome.Unreadable;
        if (options.Unreadable) options.Unreadable(path, reason);
    };
    try {
        std::map<std::string, KnownFile> known = KnownFiles(db);

        // What is there now, below each path named.
        std::vector<std::string> roots;
        std::map<std::string, TakeFiles> found;
        for (const std::string& path : paths) {
            const std::string root = AbsolutePath(path);
            roots.push_back(root);
            if (IsFolder(root)) {
                // A path already found is left as it is here, while a path named directly
                // overwrites it below. So a file both named and found in a folder is taken as
                // TakeFiles::Every, whichever comes first, and is read once.
                for (const std::string& file : FilesBelow(root, unreadable)) found.emplace(file, TakeFiles::HoldingDisks);
            } else {
                found[root] = TakeFiles::Every;  // named, it is taken whatever it holds
            }
        }

        std::vector<Candidate> toRead;
        std::set<std::string> present;
        const std::string own = AbsolutePath(index.Path());
        for (const auto& [path, take] : found) {
            if (OfTheIndex(path, own)) continue;
            const auto stamp = Stamp(path);
            if (!stamp) {
                unreadable(path, stamp.Reason());
                continue;
            }
            present.insert(path);
            const auto was = known.find(path);
            const bool same = was != known.end() && was->second.Read && was->second.Size == stamp->first &&
                              was->second.Modified == stamp->second;
            if (same && !options.Rehash) {
                ++outcome.Unchanged;
            } else {
                toRead.push_back({path, take, stamp->first, stamp->second});
            }
        }

        IndexWriter writer(db);
        {
            sqlite::Transaction removal(db);
            for (auto was = known.begin(); was != known.end();) {
                // Rows outside the paths named are left alone: a scan of "/a" does not remove
                // "/b/x", though it was not looked for.
                const bool named = std::any_of(roots.begin(), roots.end(),
                                               [&](const std::string& root) { return Below(was->first, root); });
                if (named && !present.contains(was->first)) {
                    writer.Remove(was->second.Id);
                    ++outcome.Removed;
                    was = known.erase(was);
                } else {
                    ++was;
                }
            }
            removal.Commit();
        }

        // When at least as many files are to be read as the index still holds, the lookups are
        // dropped and built once at the end, rather than kept up with every insert. With 500 files
        // known, 600 to read drops them and 20 does not; an empty index drops them for any file.
        const bool bulk = !toRead.empty() && toRead.size() >= known.size();
        if (bulk) sqlite::Execute(db, DropEntryLookups);
        ScanProgress progress;
        progress.FilesToRead = toRead.size();
        // hardware_concurrency may return 0 when it cannot tell. Taking at least 2 before
        // subtracting the writer's core gives 1 reader for 0, 1 or 2 cores, and 7 for 8.
        const unsigned threads = options.Threads != 0 ? options.Threads : std::max(2u, std::thread::hardware_concurrency()) - 1;
        // Reading starts here. The pool refers to toRead without copying it, so the list must not
        // change from now on.
        ReadingPool pool(toRead, threads);
        std::optional<sqlite::Transaction> batch;
        std::size_t inBatch = 0;
        auto batchBegan = std::chrono::steady_clock::now();
        while (std::optional<FileRead> read = pool.Next()) {
            // Opened when a file is in hand, so the wait for the first file of a batch holds no
            // transaction and does not count towards its time.
            if (!batch) {
                batch.emplace(db);
                batchBegan = std::chrono::steady_clock::now();
            }
            const auto was = known.find(read->File.Path);
            const bool wasKnown = was != known.end();
            if (read->Problem) {
                unreadable(read->File.Path, *read->Problem);
            } else {
                ++(wasKnown ? outcome.Changed : outcome.Added);
            }
            // Not passed to unreadable, which would count the whole file: the file was read, and
            // just this disk is left out.
            for (const RefusedDisk& disk : read->Refused) {
                ++outcome.DisksUnreadable;
                if (options.Unreadable) options.Unreadable(read->File.Path + ": " + disk.Name, disk.Reason);
            }
            // A file the index has, that cannot be read now, keeps its rows
            // until a scan reads it again.
            if (!read->Problem || !wasKnown) writer.Write(*read, wasKnown ? std::optional(was->second.Id) : std::nullopt);
            outcome.Disks += read->Disks.size();
            for (const DiskRecord& disk : read->Disks) outcome.Entries += disk.Entries.size();
            ++progress.FilesDone;
            progress.Disks += read->Disks.size();
            progress.BytesRead += read->File.Size;
            // Checked after a file is written, so a slow file can stretch a batch beyond
            // CommitEvery. With 1024 per commit, 2500 files read quickly go in as 1024, 1024 and,
            // after the loop, 452.
            if (++inBatch >= options.FilesPerCommit || std::chrono::steady_clock::now() - batchBegan >= CommitEvery) {
                batch->Commit();
                batch.reset();
                inBatch = 0;
            }
            if (options.Progress) options.Progress(progress);
        }
        if (batch) batch->Commit();
        // Done even when nothing was read or dropped in this run, since an earlier scan may have
        // stopped after dropping the lookups and before making them again.
        MakeLookups(db, threads);
    } catch (const std::exception& failure) {
        return Failure{failure.what()};
    }
    return outcome;
}

}  // namespace nelkor
