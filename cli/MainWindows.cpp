// nelkor-disk on Windows: the arguments arrive as UTF-16 whatever the code
// page (wmain), and are handed on as UTF-8, the program's text everywhere.
// "/?" and "-?", the ways Windows programs are asked for help, ask for it as
// "--help" does, up to a "--" (after which every word is a name).
#include <string>
#include <vector>

#include "CommandLine.h"
#include "host/HostWindows.h"

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    bool options = true;
    for (int i = 0; i < argc; ++i) {
        const std::wstring argument = argv[i];
        if (argument == L"--") options = false;
        const bool help = options && i > 0 && (argument == L"/?" || argument == L"-?");
        arguments.push_back(help ? "--help" : nelkor::windows::Utf8(argument));
    }
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
    pointers.push_back(nullptr);
    return nelkor::cli::RunCommandLine(argc, pointers.data());
}
