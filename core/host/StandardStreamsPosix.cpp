// The standard streams on a POSIX host: bytes pass as written already.
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "host/StandardStreams.h"

namespace nelkor {

bool IsTerminal(StandardStream stream) {
    return ::isatty(stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO) == 1;
}

void PassStandardStreamsAsBytes() {}

bool ReaderHasGone(int error) { return error == EPIPE; }

// Reached only when SIGPIPE was ignored, as the parent may have left it: the
// signal's own action ends the process as it would have ended anyway.
void EndForLostReader() {
    ::signal(SIGPIPE, SIG_DFL);
    ::raise(SIGPIPE);
    ::_exit(LostReaderStatus);
}

}  // namespace nelkor
