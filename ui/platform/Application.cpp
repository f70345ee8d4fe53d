// The toolkit's half of the application object is the backend's; this is
// the window bookkeeping that every backend shares.
#include "Application.h"

namespace nelkor::platform {

TApplication Application;

void TApplication::DestroyForms() {
    for (const auto& forget : forgetForms_) forget();
    forgetForms_.clear();
    mainForm_ = nullptr;
    forms_.clear();
}

void TApplication::FormClosed(const TForm& form) {
    if (&form == mainForm_) Terminate();
}

}  // namespace nelkor::platform
