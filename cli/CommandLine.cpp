#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>

#include "ExitStatus.h"
#include "ExtractAllCommand.h"
#include "ExtractCommand.h"
#include "ListCommand.h"
#include "Messages.h"
#include "SectorText.h"
#include "StandardStreams.h"
#include "TerminalFilter.h"
#include "TreeCommand.h"

namespace nelkor::cli {
namespace {

// Checks a sector number as typed and hands it on in decimal.
CLI::Validator SectorNumber() {
    return CLI::Validator(
        [](std::string& text) {
            const std::optional<std::uint32_t> sector = ParseSector(text);
            if (!sector) {
                return "'" + text + "' is not a sector number (0 to 16777215, decimal or hexadecimal with 0x)";
            }
            text = std::to_string(*sector);
            return std::string();
        },
        "SECTOR");
}

struct Requests {
    ListRequest List;
    TreeRequest Tree;
    ExtractRequest Extract;
    ExtractAllRequest ExtractAll;
};

void DefineCommands(CLI::App& app, Requests& requests) {
    app.set_version_flag("--version", std::string(ProgramName) + " " + NELKOR_VERSION);
    app.require_subcommand(1);
    app.allow_windows_style_options(false);  // "/x.ssd" is a path on every host
    app.footer("Exit status: 0 success, 1 an image that cannot be read or an entry that failed, 2 a usage error.");

    CLI::App* list = app.add_subcommand(
        "list", "List the DFS catalogue, or an ADFS directory (the root unless --dir names another)");
    list->add_option("IMAGE", requests.List.Image, "Disk image file")->required();
    list->add_option_function<std::uint32_t>(
            "--dir", [&requests](const std::uint32_t& sector) { requests.List.Directory = sector; },
            "ADFS only: list the directory at this sector")
        ->transform(SectorNumber())
        ->option_text("SECTOR");
    list->add_flag("--json", requests.List.Json, "Print one JSON object");

    CLI::App* tree = app.add_subcommand("tree", "List every entry reachable from the root, with full paths");
    tree->add_option("IMAGE", requests.Tree.Image, "Disk image file")->required();
    tree->add_flag("--json", requests.Tree.Json, "Print one JSON object");

    CLI::App* extract = app.add_subcommand("extract", "Write one file of the disk to a host file");
    extract->add_option("IMAGE", requests.Extract.Image, "Disk image file")->required();
    extract->add_option("PATH", requests.Extract.Path, "ADFS: $.DIR.FILE ($. optional); DFS: a name such as $.LOADER")
        ->required();
    extract
        ->add_option_function<std::string>(
            "-o,--output", [&requests](const std::string& file) { requests.Extract.Output = file; },
            "Write to FILE, or with - to standard output (default: the entry's name, in the current folder)")
        ->option_text("FILE");
    extract->add_flag("--force", requests.Extract.Force, "Replace FILE if it exists");

    CLI::App* all = app.add_subcommand("extract-all", "Write every file of the disk below a host folder");
    all->add_option("IMAGE", requests.ExtractAll.Image, "Disk image file")->required();
    all->add_option("DIR", requests.ExtractAll.Folder, "Folder to write into; made if missing")->required();
    all->add_flag("--inf", requests.ExtractAll.Options.WriteInf,
                  "Write NAME.inf beside each file: name, load, exec, length, L if locked");
    all->add_flag("--force", requests.ExtractAll.Options.Force, "Replace files that exist");
}

int RunParsed(const CLI::App& app, Requests& requests, std::ostream& out, std::ostream& err) {
    if (app.got_subcommand("list")) return RunList(requests.List, out, err);
    if (app.got_subcommand("tree")) return RunTree(requests.Tree, out, err);
    if (app.got_subcommand("extract")) return RunExtract(requests.Extract, out, err);
    return RunExtractAll(requests.ExtractAll, err);
}

int ParseAndRun(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app("Lists and extracts the files of Nelkor DFS and ADFS disk images.", std::string(ProgramName));
    Requests requests;
    DefineCommands(app, requests);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(error, out, err);
        Report(err, error.what());
        err << "Run '" << ProgramName << " --help' for usage.\n";
        return ExitUsage;
    }
    try {
        return RunParsed(app, requests, out, err);
    } catch (const std::exception& failure) {
        Report(err, failure.what());
        return ExitFailure;
    }
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv) {
    PassStandardStreamsAsBytes();
    TerminalFilter filteredOut(std::cout, StandardStream::Output);
    TerminalFilter filteredErr(std::cerr, StandardStream::Error);
    const int status = ParseAndRun(argc, argv, std::cout, std::cerr);
    if (!std::cout.flush()) {
        const int error = errno;
        if (ReaderHasGone(error)) EndForLostReader();
        Report(std::cerr, "standard output", std::strerror(error));
        return ExitFailure;
    }
    return status;
}

}  // namespace nelkor::cli
