// nelkor-disk-investigator: the window program. It takes no arguments.
#include "ProcessSignals.h"
#include "StartUp.h"

int main() {
    nelkor::IgnoreFileSizeLimitSignal();
    return nelkor::StartUp();
}
