// The standard streams on a Windows host. The C library would turn each line
// feed written into a carriage return and line feed: binary mode keeps the
// bytes as written, so that extracted data arrives whole and text ends its
// lines with a line feed, as on the other hosts.
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "host/HostWindows.h"
#include "host/StandardStreams.h"

namespace nelkor {

bool IsTerminal(StandardStream stream) {
    const HANDLE handle = ::GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && ::GetConsoleMode(handle, &mode) != 0;
}

void PassStandardStreamsAsBytes() {
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

// The C library reports a pipe whose reader has gone as EPIPE or, for some
// of the system's codes, EINVAL: the system's own code, which the failed
// write left, tells.
bool ReaderHasGone(int error) {
    const DWORD systemError = ::GetLastError();
    if (error == EPIPE) return true;
    const bool pipe = ::GetFileType(::GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_PIPE;
    return pipe && (systemError == ERROR_NO_DATA || systemError == ERROR_BROKEN_PIPE ||
                    systemError == ERROR_PIPE_NOT_CONNECTED);
}

void EndForLostReader() {
    std::fflush(stderr);
    ::_exit(LostReaderStatus);
}

}  // namespace nelkor
