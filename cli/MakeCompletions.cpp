// make-completions TEMPLATES OUTPUT: writes nelkor-disk's completions for
// bash, zsh and fish into the folder OUTPUT, each made from its template in
// the folder TEMPLATES and the table of commands. Run by the build.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "CompletionScripts.h"

namespace {

struct Script {
    nelkor::cli::Shell Shell;
    const char* Name;
};

constexpr Script Scripts[] = {
    {nelkor::cli::Shell::Bash, "nelkor-disk.bash"},
    {nelkor::cli::Shell::Zsh, "_nelkor-disk"},
    {nelkor::cli::Shell::Fish, "nelkor-disk.fish"},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make-completions TEMPLATES OUTPUT\n";
        return 2;
    }
    const std::filesystem::path templates = argv[1];
    const std::filesystem::path output = argv[2];
    try {
        std::filesystem::create_directories(output);
        for (const Script& script : Scripts) {
            std::ifstream in(templates / (std::string(script.Name) + ".in"), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            if (!in) throw std::runtime_error(std::string("cannot read the template of ") + script.Name);
            std::ofstream out(output / script.Name, std::ios::binary);
            out << nelkor::cli::CompletionScript(script.Shell, text.str());
            if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + script.Name);
        }
    } catch (const std::exception& failure) {
        std::cerr << "make-completions: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
