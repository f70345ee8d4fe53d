#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string_view>

#include "CheckInfCommand.h"
#include "ExitStatus.h"
#include "ExtractAllCommand.h"
#include "ExtractCommand.h"
#include "InfoCommand.h"
#include "ListCommand.h"
#include "Messages.h"
#include "SectorText.h"
#include "ShowCommand.h"
#include "host/StandardStreams.h"
#include "TerminalText.h"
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
    InfoRequest Info;
    ShowRequest Show;
    CheckInfRequest CheckInf;
    Charset Characters = Charset::Machine;  // --charset of list, tree, info and show
};

// --charset: how names, titles and texts are shown.
void AddCharsetOption(CLI::App& command, Charset& charset, const char* what) {
    command
        .add_option_function<std::string>(
            "--charset", [&charset](const std::string& name) { charset = *CharsetNamed(name); }, what)
        ->check(CLI::IsMember({"machine", "mode7", "ascii"}))
        ->option_text("CHARSET");
}

constexpr const char* NamesCharset =
    "How names and titles reach a terminal: machine (the machine's characters, 0x60 as £; the default) or ascii "
    "(0x60 as `); mode7 is as machine. Pipes and files get every byte as read";

// IMAGE, --layout and, for commands that read one side or each, --drive.
void AddDiskOptions(CLI::App& command, DiskOptions& disk, const char* driveDefault) {
    command.add_option("IMAGE", disk.Image, "Disk image file")->required();
    command
        .add_option_function<std::string>(
            "--layout",
            [&disk](const std::string& name) { disk.SectorLayout = name == "linear" ? Layout::Linear : Layout::Interleaved; },
            "How the sectors lie in the file: linear (one side, sector after sector) or interleaved (two sides, "
            "their tracks alternating). Default: interleaved for .dsd and .adl, else linear; on ADFS checked "
            "against the directories")
        ->check(CLI::IsMember({"linear", "interleaved"}))
        ->option_text("LAYOUT");
    if (!driveDefault) return;
    command
        .add_option_function<int>(
            "--drive", [&disk](const int& drive) { disk.Drive = drive; },
            std::string("Double-sided DFS: the drive to read, 0 (side 0) or 2 (side 1); default: ") + driveDefault)
        ->check(CLI::IsMember({0, 2}))
        ->option_text("DRIVE");
}

void DefineCommands(CLI::App& app, Requests& requests) {
    app.set_version_flag("--version", std::string(ProgramName) + " " + NELKOR_VERSION);
    app.require_subcommand(1);
    app.allow_windows_style_options(false);  // "/x.ssd" is a path on every host
    app.footer("Exit status: 0 success, 1 an image that cannot be read or an entry that failed, 2 a usage error.");

    CLI::App* list = app.add_subcommand(
        "list", "List the DFS catalogue, or an ADFS directory (the root unless --dir names another)");
    AddDiskOptions(*list, requests.List.Disk, "0");
    list->add_option_function<std::uint32_t>(
            "--dir", [&requests](const std::uint32_t& sector) { requests.List.Directory = sector; },
            "ADFS only: list the directory at this sector")
        ->transform(SectorNumber())
        ->option_text("SECTOR");
    list->add_flag("--json", requests.List.Json, "Print one JSON object");
    AddCharsetOption(*list, requests.Characters, NamesCharset);

    CLI::App* tree = app.add_subcommand("tree", "List every entry reachable from the root, with full paths");
    AddDiskOptions(*tree, requests.Tree.Disk, "both");
    tree->add_flag("--json", requests.Tree.Json, "Print one JSON object");
    AddCharsetOption(*tree, requests.Characters, NamesCharset);

    CLI::App* extract = app.add_subcommand("extract", "Write one file of the disk to a host file");
    AddDiskOptions(*extract, requests.Extract.Disk, "0, or the drive that PATH names");
    extract
        ->add_option("PATH", requests.Extract.Path,
                     "ADFS: $.DIR.FILE ($. optional; a dot within a name is written \\. and a backslash \\\\); "
                     "DFS: a name such as $.LOADER, or :2.$.LOADER on drive 2")
        ->required();
    extract
        ->add_option_function<std::string>(
            "-o,--output", [&requests](const std::string& file) { requests.Extract.Output = file; },
            "Write to FILE, or with - to standard output (default: the entry's name, in the current folder)")
        ->option_text("FILE");
    extract->add_flag("--force", requests.Extract.Force, "Replace FILE if it exists");

    CLI::App* all = app.add_subcommand("extract-all", "Write every file of the disk below a host folder");
    AddDiskOptions(*all, requests.ExtractAll.Disk, "both, in the folders 0 and 2");
    all->add_option("DIR", requests.ExtractAll.Folder, "Folder to write into; made if missing")->required();
    all->add_flag("--inf", requests.ExtractAll.Options.WriteInf,
                  "Write NAME.inf beside each file: name, load, exec, length, access, CRC");
    all->add_flag("--force", requests.ExtractAll.Options.Force, "Replace files that exist");

    CLI::App* info = app.add_subcommand(
        "info", "Show the format, the layout and why, the sides, and each drive's title, boot option, size and use");
    AddDiskOptions(*info, requests.Info.Disk, nullptr);
    info->add_flag("--json", requests.Info.Json, "Print one JSON object");
    AddCharsetOption(*info, requests.Characters, NamesCharset);

    CLI::App* show = app.add_subcommand("show", "Show one file of the disk as a BASIC listing, text or hex");
    AddDiskOptions(*show, requests.Show.Disk, "0, or the drive that PATH names");
    show->add_option("PATH", requests.Show.Path, "The file, named as for extract")->required();
    show->add_option_function<std::string>(
            "--as", [&requests](const std::string& name) { requests.Show.As = ViewKindNamed(name); },
            "auto, basic, text or hex. auto, the default: BASIC when the file is a whole program, else text when "
            "it is mostly printable, else hex; standard error says which, and for BASIC the dialect and why")
        ->check(CLI::IsMember({"auto", "basic", "text", "hex"}))
        ->option_text("VIEW");
    show->add_option_function<std::string>(
            "--dialect", [&requests](const std::string& name) { requests.Show.Dialect = DialectNamed(name); },
            "The BASIC a program is in: 1 to 5 (BASIC I to V) or z80 (Z80 and x86 BASIC); default: recognised "
            "by its content")
        ->check(CLI::IsMember({"1", "2", "3", "4", "5", "z80"}))
        ->option_text("DIALECT");
    show->add_flag("--bytes", requests.Show.Bytes,
                   "Exactly the bytes the machine's LIST prints (lines ended by &0A &0D), or a text's own bytes");
    show->add_option("--listo", requests.Show.Listo,
                     "The machine's LISTO: 1 a space after the line number, 2 indent FOR loops, 4 indent REPEAT "
                     "loops; added together, 0 to 7")
        ->check(CLI::Range(0, 7))
        ->option_text("N");
    show->add_flag("--line-refs", requests.Show.LineReferences,
                   "A table of the line numbers a BASIC program names (GOTO, GOSUB, RESTORE...) and where");
    show->add_flag("--variables", requests.Show.Variables,
                   "A table of a BASIC program's variables, arrays, procedures and functions, and where each is used");
    AddCharsetOption(*show, requests.Characters,
                     "How texts are shown: machine (the machine's characters, 0x60 as £; the default), mode7 (as a "
                     "MODE 7 screen shows them, teletext mosaics included) or ascii (plain ASCII, 0x60 as `)");

    CLI::App* checkInf = app.add_subcommand(
        "check-inf", "Check a file against the length and CRC of its .inf line; exit 1 when they differ");
    checkInf->add_option("INF", requests.CheckInf.InfFile, "The .inf file")->required();
    checkInf->add_option("FILE", requests.CheckInf.DataFile, "The file it describes")->required();
}

// The first word that is not an option, when it names no command and none
// was taken: a command mistyped, which the parser would only call missing.
std::optional<std::string> UnknownCommand(const CLI::App& app, int argc, const char* const* argv) {
    if (!app.get_subcommands().empty()) return std::nullopt;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word.starts_with('-')) continue;
        const auto commands = app.get_subcommands([](const CLI::App*) { return true; });
        const bool known = std::any_of(commands.begin(), commands.end(),
                                       [&](const CLI::App* command) { return command->check_name(std::string(word)); });
        if (known) return std::nullopt;
        return std::string(word);
    }
    return std::nullopt;
}

// "list, tree, ...": the commands, in the order --help gives them.
std::string CommandNames(const CLI::App& app) {
    std::string names;
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
        if (!names.empty()) names += ", ";
        names += command->get_name();
    }
    return names;
}

int RunParsed(const CLI::App& app, Requests& requests, std::ostream& out, std::ostream& err) {
    if (app.got_subcommand("list")) return RunList(requests.List, out, err);
    if (app.got_subcommand("tree")) return RunTree(requests.Tree, out, err);
    if (app.got_subcommand("extract")) return RunExtract(requests.Extract, out, err);
    if (app.got_subcommand("info")) return RunInfo(requests.Info, out, err);
    if (app.got_subcommand("show")) return RunShow(requests.Show, out, err);
    if (app.got_subcommand("check-inf")) return RunCheckInf(requests.CheckInf, out, err);
    return RunExtractAll(requests.ExtractAll, err);
}

int ParseAndRun(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app("Lists and extracts the files of Nelkor DFS and ADFS disk images, and describes the disks.", std::string(ProgramName));
    Requests requests;
    DefineCommands(app, requests);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(error, out, err);
        if (const std::optional<std::string> unknown = UnknownCommand(app, argc, argv)) {
            Report(err, "unknown command '" + *unknown + "'; the commands are: " + CommandNames(app));
        } else {
            Report(err, error.what());
        }
        err << "Run '" << ProgramName << " --help' for usage.\n";
        return ExitUsage;
    }
    requests.Show.Characters = requests.Characters;
    for (std::ostream* stream : {&out, &err}) {
        if (WritesToTerminal(*stream)) MarkAsTerminal(*stream, requests.Characters);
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
    if (IsTerminal(StandardStream::Output)) MarkAsTerminal(std::cout, Charset::Machine);
    if (IsTerminal(StandardStream::Error)) MarkAsTerminal(std::cerr, Charset::Machine);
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
