// nelkor-disk: lists and extracts the files of Nelkor disk images.
#include "CommandLine.h"

int main(int argc, char** argv) { return nelkor::cli::RunCommandLine(argc, argv); }
