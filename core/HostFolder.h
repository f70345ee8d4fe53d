// Writing below one host folder without following links. The folder is
// opened once; each folder below it is made and opened relative to its
// parent, and each file is created and renamed into place relative to its
// folder. No path from the top folder down is used for writing, so a folder
// swapped for a link while the writing goes on cannot send a file elsewhere.
// One implementation per host.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "AtomicFile.h"

namespace nelkor {

class HostFolder {
public:
    // Makes the folder at path unless something stands there (its parent
    // must exist). A link there that leads to a folder is taken: the user
    // named it. The reason the path cannot be used as a folder, or empty.
    static std::string Prepare(const std::string& path);

    // Opens the folder at path; a link there is followed, since the user
    // named it. Not open on failure, with the reason in whyFailed.
    static HostFolder Open(const std::string& path, std::string& whyFailed);

    HostFolder() = default;  // not open
    ~HostFolder();
    HostFolder(HostFolder&& other) noexcept;
    HostFolder& operator=(HostFolder&& other) noexcept;
    HostFolder(const HostFolder&) = delete;
    HostFolder& operator=(const HostFolder&) = delete;

    bool IsOpen() const;

    // Makes the folder name in this one, or takes the folder there, and
    // opens it. A link at name is refused ("is a symbolic link, which is not
    // followed"), and so is any other file there ("exists and is not a
    // folder"). Not open on failure, with the reason in whyFailed.
    HostFolder Folder(const std::string& name, std::string& whyFailed) const;

    // WriteFileAtomically for the file name in this folder: a temporary file
    // made beside it, written, flushed to disk and renamed onto name (with
    // Keep only where nothing of that name stands). A link at name is
    // replaced with Replace, never followed; a folder there is refused; a
    // device or FIFO there is written in place. name is one component: a
    // name holding a separator is refused.
    SaveResult WriteFile(const std::string& name, std::span<const std::uint8_t> bytes, ExistingTarget existing) const;

private:
    // No folder: -1, which is no POSIX descriptor and no Windows handle.
    static constexpr std::intptr_t NoHandle = -1;

    explicit HostFolder(std::intptr_t handle) : handle_(handle) {}
    void Close();  // the host's part

    std::intptr_t handle_ = NoHandle;  // the host's descriptor or handle of the open folder
};

}  // namespace nelkor
