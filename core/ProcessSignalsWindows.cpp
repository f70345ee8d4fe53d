// The process's signals on Windows: there is no file-size signal; a write
// past a limit fails like any other.
#include "ProcessSignals.h"

namespace nelkor {

void IgnoreFileSizeLimitSignal() {}

}  // namespace nelkor
