// Writing below one host folder without following links. The folder is
// opened once; each folder below it is made and opened relative to its
// parent, and each file is created and put into place relative to its
// folder. No path from the top folder down is used for writing, so a folder
// swapped for a link while the writing goes on cannot send a file elsewhere.
// Files are written in batches (HostWriteBatch). One implementation per host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/AtomicFile.h"
#include "host/ByteFeed.h"
#include "model/Result.h"

namespace nelkor {

class HostFolder {
public:
    // Makes the folder at path unless something stands there (its parent
    // must exist). A link there that leads to a folder is taken: the user
    // named it. Done, or why the path cannot be used as a folder ("exists
    // and is not a folder").
    static Result<void> Prepare(const std::string& path);

    // Opens the folder at path to write into; a link there is followed,
    // since the user named it. The temporary files that writers which have
    // ended left in it are removed (TemporaryName.h), and no other file.
    static Result<HostFolder> Open(const std::string& path);

    ~HostFolder();
    HostFolder(HostFolder&& other) noexcept;
    HostFolder& operator=(HostFolder&& other) noexcept;
    HostFolder(const HostFolder&) = delete;
    HostFolder& operator=(const HostFolder&) = delete;

    // Makes the folder name in this one, or takes the folder there, and
    // opens it as Open does. A link at name is refused ("is a symbolic link,
    // which is not followed"), and so is any other file there ("exists and
    // is not a folder").
    Result<HostFolder> Folder(const std::string& name) const;

private:
    // No folder: -1, which is no POSIX descriptor and no Windows handle.
    static constexpr std::intptr_t NoHandle = -1;

    explicit HostFolder(std::intptr_t handle) : handle_(handle) {}
    bool IsOpen() const { return handle_ != NoHandle; }
    void Close();                    // the host's part
    void RemoveStaleTemporaries() const;  // the host's part

    std::intptr_t handle_ = NoHandle;  // the host's descriptor or handle of the open folder

    friend class HostWriteBatch;
};

// How a batch makes the files it writes before they take their place.
enum class NewFiles {
    // Files that go with a process killed before they take their place:
    // unnamed ones where the file system has them (Linux's O_TMPFILE), on
    // Windows temporary files marked to be deleted until they are renamed;
    // named temporary files where neither can be had.
    Vanishing,
    // Named temporary files always, which a later run into the folder
    // removes once their writer has ended (HostFolder::Open).
    Named,
};

// Files written into host folders together, so that their flushes to disk
// are made in one go rather than one after another. Add writes each file to
// a new file made in its target's folder (NewFiles, under a temporary name
// of TemporaryName.h where it has one). Finish flushes all of them to disk
// (a large batch each file system they lie on at once, where the host tells
// the errors of such a flush; else each file, FlushThreads at a time), then
// puts each in place of its target in the order added (with Keep only where
// nothing of that name stands then); a small batch's folders are flushed
// then, a large one's with the next Finish's files or when the batch goes.
// No target is replaced before its new bytes are on disk, and each is
// wholly old or wholly new at every moment; a file that fails leaves its
// target as it was, and its temporary file is removed. A regular file
// replaced hands on its permissions and owner as WriteFileAtomically says;
// a read-only one is refused (ReadOnlyTargetReason). A link at the target is
// replaced with Replace, never followed; a folder there is refused; a
// device or FIFO there is written in place at Finish. One descriptor or
// handle a file is held until Finish: the batch is Full at FileCap files
// (fewer where the host allows fewer open files) or ByteCap bytes.
class HostWriteBatch {
public:
    static constexpr std::size_t FileCap = 1024;
    static constexpr std::uint64_t ByteCap = std::uint64_t{64} << 20;
    static constexpr std::size_t NoPredecessor = static_cast<std::size_t>(-1);
    // The threads that flush a batch's files at once: with fewer, the waits
    // for the disk overlap less (64 measured best on ext4).
    static constexpr std::size_t FlushThreads = 64;

    explicit HostWriteBatch(NewFiles newFiles = NewFiles::Vanishing);
    ~HostWriteBatch();  // files not finished are removed, their targets left as they were
    HostWriteBatch(const HostWriteBatch&) = delete;
    HostWriteBatch& operator=(const HostWriteBatch&) = delete;

    // Writes bytes for the file name in folder, which Finish puts in place;
    // its number in the batch, from 0. name is one component: a name holding
    // a separator fails. With onlyAfter, the file takes its place only if
    // the file of that number did, and otherwise shares its outcome. The
    // bytes arrive from the feed piece by piece; a feed that fails fails the
    // file with its reason and no error number.
    std::size_t Add(std::shared_ptr<const HostFolder> folder, const std::string& name, const ByteFeed& bytes,
                    ExistingTarget existing, std::size_t onlyAfter = NoPredecessor);
    std::size_t Add(std::shared_ptr<const HostFolder> folder, const std::string& name,
                    std::span<const std::uint8_t> bytes, ExistingTarget existing,
                    std::size_t onlyAfter = NoPredecessor) {
        return Add(std::move(folder), name, FeedOf(bytes), existing, onlyAfter);
    }

    bool Full() const;
    bool Empty() const;

    // Puts every file added in place; the outcome of each, by its number (a
    // target that exists and may not be replaced fails with EEXIST). The
    // batch is empty again afterwards.
    std::vector<Result<void>> Finish();

private:
    struct File;  // the host's part: the open temporary file and what becomes of it

    static std::intptr_t HandleOf(const File& file);  // of the file's folder

    std::vector<File> files_;
    std::uint64_t bytes_ = 0;
    std::size_t fileCap_;
    NewFiles newFiles_;
    // The folders that files were put in since their names were last
    // flushed, on a host that flushes folders (POSIX): with the next
    // batch's files, or when the batch goes.
    std::vector<std::shared_ptr<const HostFolder>> unflushedNames_;
};

// Writes one file as a batch of one into the folder at folderPath (opened
// as HostFolder::Open does).
Result<void> WriteIntoFolder(const std::string& folderPath, const std::string& name, const ByteFeed& bytes,
                             ExistingTarget existing);

}  // namespace nelkor
