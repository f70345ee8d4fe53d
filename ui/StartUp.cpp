#include "StartUp.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "TMainForm.h"
#include "platform/Application.h"

namespace nelkor {

using platform::Application;

namespace {

const std::string Usage = "usage: nelkor-disk-investigator [IMAGE]";
const std::string Help = Usage +
                         "\n\n"
                         "Shows the catalogue of a Nelkor DFS or ADFS disk image and saves its files.\n"
                         "With IMAGE the window opens with that image, as File, Open would.\n"
                         "\n"
                         "  --help     this text\n"
                         "  --version  the program's version";

// The answer to --help or --version, when one of the arguments asks for it.
std::optional<std::string> Answer(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") return Help;
        if (argument == "--version") return std::string("nelkor-disk-investigator ") + NELKOR_VERSION;
    }
    return std::nullopt;
}

bool IsOption(const std::string& argument) { return argument.size() > 1 && argument.front() == '-'; }

// Why path names no file to open, if it does not: nothing is there, or a folder.
std::optional<std::string> NoFileAt(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status found =
        std::filesystem::status(std::filesystem::path(std::u8string(path.begin(), path.end())), error);
    if (!std::filesystem::exists(found)) return "there is no such file";
    if (std::filesystem::is_directory(found)) return "it is a folder, not a file";
    return std::nullopt;
}

// The image named at start, opened as File, Open would; a name of no file
// is said so before the empty window shows.
void OpenAtStart(const std::string& path) {
    if (const std::optional<std::string> why = NoFileAt(path)) {
        Application.MessageBox("Cannot open " + path + ":\n" + *why + ".", Application.Title(),
                               platform::TMessageIcon::Warning);
        return;
    }
    platform::RunHandler([&] { MainForm->OpenImageFile(path); });
}

}  // namespace

int StartUp(int& argc, char** argv) {
    int exitCode = 0;
    try {
        Application.SetTitle("Nelkor disk investigator");
        // Answered before the toolkit starts, so that no display is needed.
        if (const std::optional<std::string> answer = Answer(argc, argv)) {
            Application.Tell(*answer, platform::TMessageIcon::None);
            return 0;
        }
        Application.Initialize(argc, argv);
        const std::vector<std::string>& images = Application.Parameters();
        if (images.size() > 1 || (images.size() == 1 && IsOption(images.front()))) {
            const std::string why =
                images.size() > 1 ? "" : "nelkor-disk-investigator: there is no option " + images.front() + "\n";
            Application.Tell(why + Usage, platform::TMessageIcon::Stop);
            exitCode = 2;
        } else {
            Application.CreateForm(MainForm);
            if (!images.empty()) OpenAtStart(images.front());
        }
        Application.Run();  // with no window created, it only ends the toolkit
    } catch (const std::exception& error) {
        Application.ShowException(error);
    }
    return exitCode;
}

}  // namespace nelkor
