// The process's signals on Windows: there is no file-size signal; a write
// past a limit fails like any other.
#include "host/ProcessSignals.h"

namespace nelkor {

void IgnoreFileSizeLimitSignal() {}

}  // namespace nelkor
