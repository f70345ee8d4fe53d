// The process's signals on a POSIX host.
#include <csignal>

#include "host/ProcessSignals.h"

namespace nelkor {

void IgnoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace nelkor
