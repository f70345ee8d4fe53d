// nelkor-disk-investigator [IMAGE] | --help | --version: the window program,
// showing IMAGE when it is given. The toolkit's own options may come first.
#include "host/ProcessSignals.h"
#include "StartUp.h"

int main(int argc, char** argv) {
    nelkor::IgnoreFileSizeLimitSignal();
    return nelkor::StartUp(argc, argv);
}
