// nelkor-disk: lists and extracts the files of Nelkor disk images.
#include "CommandLine.h"
#include "host/ProcessSignals.h"

int main(int argc, char** argv) {
    nelkor::IgnoreFileSizeLimitSignal();
    return nelkor::cli::RunCommandLine(argc, argv);
}
