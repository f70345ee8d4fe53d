// A file opened to be read where its readers ask, not whole: one
// implementation per host.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace nelkor {

class ReadOnlyFile {
public:
    // Opens the file for reading, without waiting for a FIFO or device.
    explicit ReadOnlyFile(const std::string& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // The length of a regular file; false for anything else (a folder, a
    // device), which has no length to read against, and when the open failed.
    bool Length(std::uint64_t& length);
    // Reads the bytes from pos on into out until it is full, the file ends
    // or a read fails; the count read. Reads elsewhere in between do not
    // disturb it: the position is given with each read.
    std::uint64_t ReadAt(std::uint64_t pos, std::span<std::uint8_t> out);
    // The reason of the last failure, in the same words on every host.
    std::string Reason() const;

private:
    bool Fail(int libraryError);

    // The last failure: the C library's error number, or the system's own
    // code on a host that has codes of its own.
    struct Failure {
        int LibraryError = 0;
        std::uint32_t HostError = 0;
    };

    std::intptr_t handle_;  // the host's descriptor or handle
    Failure failure_;
};

}  // namespace nelkor
