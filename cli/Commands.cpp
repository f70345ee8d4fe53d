/*
 * Builds the table that says which commands exist and what each takes, and turns one parsed
 * command line into the request that the command's own function runs on. Small helpers make the
 * options, Table() puts them together, and Commands() keeps the result for the life of the
 * process. When a command runs, its Given function reads the values back from Arguments by key,
 * through DiskOf where it reads an image. The keys written in those functions must therefore match
 * the names declared in the table; a mismatch shows only when the command runs, as a
 * std::logic_error.
 */
#include "Commands.h"

#include <stdexcept>
#include <utility>

#include "CheckInfCommand.h"
#include "ExtractAllCommand.h"
#include "ExtractCommand.h"
#include "InfoCommand.h"
#include "ListCommand.h"
#include "ShowCommand.h"
#include "TreeCommand.h"
#include "containers/HeldDisks.h"
#include "TerminalText.h"

namespace nelkor::cli {
namespace {

// A word in its place: IMAGE, PATH.
Option Argument(std::string name, std::string help, Completes completion = Completes::Nothing) {
    // The braces fill Option by position, so their order must follow the order of the struct's
    // fields.
    return {std::move(name), Takes::Argument, std::move(help), "", {}, completion};
}

// The last pair of braces gives Completion its zero value, which is Completes::Nothing because
// that enumerator comes first.
Option Flag(std::string names, std::string help) { return {std::move(names), Takes::Flag, std::move(help), "", {}, {}}; }

// An option and its value, shown in --help as "NAMES VALUENAME".
Option Valued(std::string names, Takes value, std::string valueName, std::string help,
              std::vector<std::string> choices = {}, Completes completion = Completes::Nothing) {
    return {std::move(names), value, std::move(help), std::move(valueName), std::move(choices), completion};
}

// The image a command reads and how its sectors lie: the first of every
// command that reads one.
std::vector<Option> ImageAndLayout() {
    // IMAGE leads because arguments are counted in table order: for extract it is argument 0 and
    // PATH is argument 1, whatever options stand between them.
    return {
        Argument("IMAGE", "Disk image file", Completes::Image),
        Valued("--layout", Takes::Text, "LAYOUT",
               "How the sectors lie in the file: linear (one side, sector after sector) or interleaved (two sides, "
               "their tracks alternating). Default: interleaved for .dsd and .adl, else linear; on ADFS checked "
               "against the directories",
               {"linear", "interleaved"}),
    };
}

// --disk, for the disk of a file that holds several.
Option DiskName(const std::string& byDefault) {
    // byDefault finishes the help sentence, so callers pass a phrase that can follow "default: ",
    // such as "every disk of the file".
    return Valued("--disk", Takes::Text, "NAME",
                  "A file of several disks: the one to read, named as a path names it without its colon: a drive "
                  "(2), a volume (0B), an MMB slot (17), a zip member (elite\\.ssd), chained for one inside another "
                  "(games\\.zip:2); default: " + byDefault);
}

// IMAGE, --layout, --drive and --disk, for a command that reads one side
// or each; byDefault says which it reads with neither.
std::vector<Option> ImageLayoutAndDrive(const std::string& byDefault, const std::string& disksByDefault) {
    std::vector<Option> options = ImageAndLayout();
    // The choices stay text: DiskOf hands the word on as it was typed, without turning it into a
    // number.
    options.push_back(Valued("--drive", Takes::Text, "DRIVE",
                             "Double-sided DFS: the drive to read, 0 (side 0) or 2 (side 1); default: " + byDefault,
                             {"0", "2"}));
    options.push_back(DiskName(disksByDefault));
    return options;
}

// Takes the first list by value and appends to that copy, so neither caller's list changes. The
// order is kept, which puts the shared options ahead of a command's own in --help.
std::vector<Option> Joined(std::vector<Option> first, const std::vector<Option>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

const Option Json = Flag("--json", "Print one JSON object");

// How a command that shows names shows them on a terminal.
const Option NamesCharset =
    Valued("--charset", Takes::Text, "CHARSET",
           "How names and titles reach a terminal: machine (the machine's characters, 0x60 as \u00A3; the default) or "
           "ascii (0x60 as `); mode7 is as machine. Pipes and files get every byte as read",
           {"machine", "mode7", "ascii"});

// Gathers what the image-reading commands have in common. The command must declare IMAGE, --layout
// and --disk, or the lookup throws; check-inf declares none of them and does not come through
// here.
DiskOptions DiskOf(const Arguments& given) {
    DiskOptions disk;
    // The dereference counts on the parser having filled IMAGE, which is required; an empty
    // optional here would be undefined behaviour.
    disk.Image = *given.Text("IMAGE");
    if (const std::optional<std::string> layout = given.Text("--layout")) {
        // Whatever is not "linear" becomes interleaved, which holds because the option's Choices
        // list just those two words. Without --layout the field keeps its default, so the layout
        // is still open.
        disk.SectorLayout = *layout == "linear" ? Layout::Linear : Layout::Interleaved;
    }
    // info has no --drive, and asking for an undeclared key throws, so the question comes first.
    // The other callers all declare it.
    if (given.Declares("--drive")) disk.Drive = given.Text("--drive");
    disk.Disk = given.Text("--disk");
    return disk;
}

int ListGiven(const Arguments& given, std::ostream& out, std::ostream& err) {
    ListRequest request{DiskOf(given), std::nullopt, given.Flag("--json")};
    // A Sector option arrives in Number, like a Number option. Sector 0 given on the command line
    // is still a value, distinct from no --dir at all.
    if (const std::optional<std::int64_t> sector = given.Number("--dir")) {
        // The cast keeps the low 32 bits, so the number must already lie within 0 to 4294967295;
        // 4294967296 would turn into sector 0.
        request.Directory = static_cast<std::uint32_t>(*sector);
    }
    return RunList(request, out, err);
}

int TreeGiven(const Arguments& given, std::ostream& out, std::ostream& err) {
    return RunTree({DiskOf(given), given.Flag("--json")}, out, err);
}

int ExtractGiven(const Arguments& given, std::ostream& out, std::ostream& err) {
    // Without --output the request carries an empty optional, not an empty name, which is how the
    // default destination is told apart from a given one.
    return RunExtract({DiskOf(given), *given.Text("PATH"), given.Text("--output"), given.Flag("--force")}, out, err);
}

int ExtractAllGiven(const Arguments& given, std::ostream&, std::ostream& err) {
    // The output stream is left unnamed because RunExtractAll takes only the error stream; the
    // parameter stays so that the function fits RunCommand. The inner braces hold the two flags,
    // --inf before --force.
    return RunExtractAll({DiskOf(given), *given.Text("DIR"), {given.Flag("--inf"), given.Flag("--force")}}, err);
}

int InfoGiven(const Arguments& given, std::ostream& out, std::ostream& err) {
    return RunInfo({DiskOf(given), given.Flag("--json"), given.Flag("--check")}, out, err);
}

int ShowGiven(const Arguments& given, std::ostream& out, std::ostream& err) {
    // Filled field by field rather than in one brace list, so that an option not given leaves the
    // request's own default in place.
    ShowRequest request;
    request.Disk = DiskOf(given);
    request.Path = *given.Text("PATH");
    if (const std::optional<std::string> as = given.Text("--as")) request.As = ViewKindNamed(*as);
    if (const std::optional<std::string> dialect = given.Text("--dialect")) request.Dialect = DialectNamed(*dialect);
    request.Bytes = given.Flag("--bytes");
    // The bits add up, so 5 means a space after the line number (1) and indented REPEAT loops (4).
    // Choices of 0 to 7 keep the number from being negative, which the unsigned cast would turn
    // into a huge one.
    request.Listo = static_cast<unsigned>(given.Number("--listo").value_or(0));
    request.LineReferences = given.Flag("--line-refs");
    request.Variables = given.Flag("--variables");
    // The dereference needs CharsetNamed to know each word among the Choices of --charset; a word
    // added there must be added to that function too.
    if (const std::optional<std::string> charset = given.Text("--charset")) request.Characters = *CharsetNamed(*charset);
    // The test is for presence, not for a non-zero value, so --mode 0 asks for MODE 0 and is not
    // mistaken for no mode.
    if (const std::optional<std::int64_t> mode = given.Number("--mode")) request.Mode = static_cast<int>(*mode);
    request.Output = given.Text("--output");
    request.Force = given.Flag("--force");
    return RunShow(request, out, err);
}

int CheckInfGiven(const Arguments& given, std::ostream& out, std::ostream& err) {
    // Both arguments are host files and no disk is opened, so there are no disk options to
    // collect.
    return RunCheckInf({*given.Text("INF"), *given.Text("FILE")}, out, err);
}

// Makes a fresh table at each call; Commands() calls it once. It copies Json and NamesCharset,
// which are objects of this file, so it must not run before they are initialised.
std::vector<Command> Table() {
    const std::string pathOnDisk =
        "ADFS: $.DIR.FILE ($. optional; a dot within a name is written \\. and a backslash \\\\); "
        "DFS: a name such as $.LOADER, or :2.$.LOADER on drive 2; on a file of several disks, the disk's names "
        "first, as tree prints them (:17.$.ELITE)";
    // Each entry gives name, summary, options and function, in the order of Command's fields. The
    // options of the image-reading commands begin with the shared ones.
    return {
        {"list", "List the DFS catalogue, or an ADFS directory (the root unless --dir names another)",
         Joined(ImageLayoutAndDrive("0", "the file's one disk, else the list of its disks"),
                {
                    Valued("--dir", Takes::Sector, "SECTOR", "ADFS only: list the directory at this sector"),
                    Json,
                    NamesCharset,
                }),
         ListGiven},
        {"tree", "List every entry reachable from the root, with full paths",
         Joined(ImageLayoutAndDrive("both", "every disk of the file"), {Json, NamesCharset}), TreeGiven},
        {"extract", "Write one file of the disk to a host file",
         Joined(ImageLayoutAndDrive("0, or the drive that PATH names", "the disk that PATH names"),
                {
                    Argument("PATH", pathOnDisk),
                    Valued("-o,--output", Takes::Text, "FILE",
                           "Write to FILE, or with - to standard output (default: the entry's name, in the current "
                           "folder)",
                           {}, Completes::File),
                    Flag("--force", "Replace FILE if it exists"),
                }),
         ExtractGiven},
        {"extract-all", "Write every file of the disk below a host folder",
         Joined(ImageLayoutAndDrive("both, in the folders 0 and 2", "every disk of the file, each in a folder of its name"),
                {
                    Argument("DIR", "Folder to write into; made if missing", Completes::Folder),
                    Flag("--inf", "Write NAME.inf beside each file: name, load, exec, length, access, CRC"),
                    Flag("--force", "Replace files that exist"),
                }),
         ExtractAllGiven},
        {"info",
         "Show the format, the layout and why, the sides, and each drive's title, boot option, size and use",
         Joined(ImageAndLayout(),
                {
                    DiskName("the file's one disk, else the list of its disks"),
                    Flag("--check", "Also say how the file was recognised and what does not add up, for every disk"),
                    Json,
                    NamesCharset,
                }),
         InfoGiven},
        {"show", "Show one file of the disk as a BASIC listing, text or hex, or draw the screen it holds",
         Joined(ImageLayoutAndDrive("0, or the drive that PATH names", "the disk that PATH names"),
                {
                    Argument("PATH", "The file, named as for extract"),
                    Valued("--as", Takes::Text, "VIEW",
                           "auto, basic, text, hex or picture. auto, the default: a picture when the file's load "
                           "address and length are a screen's (and -o is given), else BASIC when it is a whole "
                           "program, else text when it is mostly printable, else hex; standard error says which, and "
                           "for BASIC the dialect and why",
                           {"auto", "basic", "text", "hex", "picture"}),
                    Valued("--dialect", Takes::Text, "DIALECT",
                           "The BASIC a program is in: 1 to 5 (BASIC I to V) or z80 (Z80 and x86 BASIC); default: "
                           "recognised by its content",
                           {"1", "2", "3", "4", "5", "z80"}),
                    Flag("--bytes",
                         "Exactly the bytes the machine's LIST prints (lines ended by &0A &0D), or a text's own bytes"),
                    Valued("--listo", Takes::Number, "N",
                           "The machine's LISTO: 1 a space after the line number, 2 indent FOR loops, 4 indent REPEAT "
                           "loops; added together, 0 to 7",
                           {"0", "1", "2", "3", "4", "5", "6", "7"}),
                    Flag("--line-refs",
                         "A table of the line numbers a BASIC program names (GOTO, GOSUB, RESTORE...) and where"),
                    Flag("--variables",
                         "A table of a BASIC program's variables, arrays, procedures and functions, and where each is "
                         "used"),
                    Valued("--charset", Takes::Text, "CHARSET",
                           "How texts are shown: machine (the machine's characters, 0x60 as \u00A3; the default), "
                           "mode7 (as a MODE 7 screen shows them, teletext mosaics included) or ascii (plain ASCII, "
                           "0x60 as `)",
                           {"machine", "mode7", "ascii"}),
                    Valued("--mode", Takes::Number, "MODE",
                           "Draw the picture as a screen of MODE 0 to 7, not the mode its load address and length "
                           "say (MODE 1 or 5 for the modes that share a size); implies --as picture",
                           {"0", "1", "2", "3", "4", "5", "6", "7"}),
                    Valued("-o,--output", Takes::Text, "FILE",
                           "Write the picture to FILE as PNG, or with - to standard output", {}, Completes::File),
                    Flag("--force", "Replace FILE if it exists"),
                }),
         ShowGiven},
        {"check-inf", "Check a file against the length and CRC of its .inf line; exit 1 when they differ",
         {
             Argument("INF", "The .inf file", Completes::InfFile),
             Argument("FILE", "The file it describes", Completes::File),
         },
         CheckInfGiven},
    };
}

}  // namespace

// Splits Names at its commas. "-o,--output" gives "-o", leaves "--output" with no comma, takes
// that whole and stops. An empty Names gives an empty list.
std::vector<std::string> NamesOf(const Option& option) {
    std::vector<std::string> names;
    std::string_view rest = option.Names;
    // The loop tests what is left, not whether a comma was found; otherwise the last name, which
    // has no comma after it, would be lost.
    for (std::size_t comma = rest.find(','); !rest.empty(); comma = rest.find(',')) {
        names.emplace_back(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return names;
}

// Names must hold at least one name, since back() on an empty vector is undefined. The order
// within Names matters: "--output,-o" would make "-o" the key.
std::string KeyOf(const Option& option) { return NamesOf(option).back(); }

// Enters each declared option with an empty Given. A key that is present but empty therefore means
// "not given", and a missing key means "not declared".
Arguments::Arguments(const std::vector<Option>& options) {
    for (const Option& option : options) given_.emplace(KeyOf(option), Given{});
}

bool Arguments::Declares(std::string_view key) const { return given_.find(key) != given_.end(); }

// These three getters each read one field and do not check the option's kind, so asking for the
// Flag of a Text option does not throw.
bool Arguments::Flag(std::string_view key) const { return Get(key).Flag; }

std::optional<std::string> Arguments::Text(std::string_view key) const { return Get(key).Text; }

std::optional<std::int64_t> Arguments::Number(std::string_view key) const { return Get(key).Number; }

// Shares the lookup and its exception with Get. Casting const away is sound because this method is
// not const, so the map entry is not a const object. The reference stays good while the Arguments
// lives, as no entry is added or removed after the constructor.
Arguments::Given& Arguments::At(std::string_view key) { return const_cast<Given&>(std::as_const(*this).Get(key)); }

const Arguments::Given& Arguments::Get(std::string_view key) const {
    const auto found = given_.find(key);
    // A logic_error, because a wrong key is a mistake in the program and not in what the user
    // typed.
    if (found == given_.end()) throw std::logic_error("the command has no option " + std::string(key));
    return found->second;
}

const std::vector<Command>& Commands() {
    // Built at the first call, once even with several threads, so references to its commands and
    // options stay valid until the process ends.
    static const std::vector<Command> table = Table();
    return table;
}

const std::vector<std::string>& ImageSuffixes() {
    static const std::vector<std::string> suffixes = ImageExtensions();
    return suffixes;
}

}  // namespace nelkor::cli
