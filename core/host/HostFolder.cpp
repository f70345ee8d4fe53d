#include "host/HostFolder.h"

namespace nelkor {

HostFolder::~HostFolder() { Close(); }

HostFolder::HostFolder(HostFolder&& other) noexcept : handle_(other.handle_) { other.handle_ = NoHandle; }

HostFolder& HostFolder::operator=(HostFolder&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = other.handle_;
        other.handle_ = NoHandle;
    }
    return *this;
}

bool HostFolder::IsOpen() const { return handle_ != NoHandle; }

}  // namespace nelkor
