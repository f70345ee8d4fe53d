/*
 * Moving a folder hands over its open handle so that one owner closes it, and a single file is
 * written through a batch of one.
 */
#include "host/HostFolder.h"

namespace nelkor {

HostFolder::~HostFolder() { Close(); }

HostFolder::HostFolder(HostFolder&& other) noexcept : handle_(other.handle_) { other.handle_ = NoHandle; }

HostFolder& HostFolder::operator=(HostFolder&& other) noexcept {
    // Without this test, assigning a folder to itself would close its handle and leave NoHandle.
    if (this != &other) {
        Close();
        handle_ = other.handle_;
        other.handle_ = NoHandle;
    }
    return *this;
}

Result<void> WriteIntoFolder(const std::string& folderPath, const std::string& name, const ByteFeed& bytes,
                             ExistingTarget existing) {
    Result<HostFolder> folder = HostFolder::Open(folderPath);
    if (!folder) return folder.Why();
    HostWriteBatch batch;
    batch.Add(std::make_shared<const HostFolder>(std::move(*folder)), name, bytes, existing);
    // One Add gives exactly one outcome, even for a refused file, so front() exists.
    return std::move(batch.Finish().front());
}

}  // namespace nelkor
