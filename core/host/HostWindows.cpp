/*
 * Turns system errors into failures and writes spans or feeds through WriteFile until nothing is
 * left, stopping at the first error.
 */
#include "host/HostWindows.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace nelkor::windows {

Failure Failed(DWORD error) {
    const int number = ErrorNumber(error);
    return {Reason(error), number != 0 ? number : EIO};
}

DWORD WriteAll(HANDLE file, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        // WriteFile takes its length as a DWORD, so long spans are split: 2.5 GiB goes out as 1, 1
        // and 0.5 GiB when each request is taken whole.
        const auto request = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD put = 0;
        if (!::WriteFile(file, bytes.data(), request, &put, nullptr)) return ::GetLastError();
        if (put == 0) return ERROR_WRITE_FAULT;
        bytes = bytes.subspan(put);
    }
    return 0;
}

Result<void> WriteAll(HANDLE file, const ByteFeed& bytes) {
    return PourOrFail<DWORD>(bytes, [file](std::span<const std::uint8_t> piece) { return WriteAll(file, piece); }, Failed);
}

}  // namespace nelkor::windows
