// How the process meets the host's signals: one implementation per host.
#pragma once

namespace nelkor {

// A file-size limit (ulimit -f) then makes a write fail with "File too
// large", reported like any other failed save, instead of ending the
// process and leaving its temporary file behind. Called once at start-up.
void IgnoreFileSizeLimitSignal();

}  // namespace nelkor
