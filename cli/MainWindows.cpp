// nelkor-disk on Windows: the arguments arrive as UTF-16 whatever the code
// page (wmain), and are handed on as UTF-8, the program's text everywhere.
#include <string>
#include <vector>

#include "CommandLine.h"
#include "host/HostWindows.h"

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(nelkor::windows::Utf8(argv[i]));
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
    pointers.push_back(nullptr);
    return nelkor::cli::RunCommandLine(argc, pointers.data());
}
