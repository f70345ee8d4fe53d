/*
 * Describes one loaded disk, as lines of text or as a JSON object. Both printers take the same
 * route: decide whether explanations are due, give the facts of the whole disk, then go through
 * the chosen sides and end with the problems of the recording. The sidecar's geometry is read
 * once, before the sides, because the check of each side is given it. What the check finds is part
 * of the output and does not change the exit status.
 */
#include "InfoCommand.h"

#include <array>
#include <nlohmann/json.hpp>

#include "DiskCommand.h"
#include "EntryJson.h"
#include "ExitStatus.h"
#include "TerminalText.h"
#include "model/DiskChecks.h"
#include "text/Quantities.h"

namespace nelkor::cli {
namespace {

// What the boot options 0 to 3 do; other values have no name.
std::string BootOptionText(std::uint32_t option) {
    static constexpr std::array<const char*, 4> Names{"none", "load", "run", "exec"};
    std::string text = std::to_string(option);
    // The number is written in any case and a name added where the table has one: 3 gives "3
    // (exec)", 7 gives "7".
    if (option < Names.size()) text.append(" (").append(Names[option]).append(")");
    return text;
}

// Whether info says how the disk was recognised and what does not add up:
// asked for, or the disk came out of another file or is of a format that
// the program has not always read. A plain image of the old formats is
// described as it always was.
bool Explains(const InfoRequest& request, const OpenedDisk& opened) {
    return request.Check || !opened.Layers.empty() || !opened.Read.Format().OldRule;
}

// "gzip data holding 204,800 bytes: a DFS disk; its catalogue's 800 sectors fit the image".
std::string RecognisedText(const OpenedDisk& opened) {
    std::string text;
    // Layers are written in the order they are held, each followed by a colon, so the text reads
    // from container to content.
    for (const std::string& layer : opened.Layers) text.append(layer).append(": ");
    const Disk& disk = opened.Read;
    // An unrecognised disk has still been read as some format, so the sentence gives both the
    // reason it was not known and the format used.
    if (!disk.Recognised()) {
        return text + "no format knows it (" + disk.HowRecognised().Reason + "); read as " + std::string(disk.FormatName());
    }
    return text + std::string(disk.Format().Noun) + "; " + disk.HowRecognised().Reason;
}

// What the sidecar beside the image says of its geometry, when there is one.
std::optional<std::string> GeometryText(const OpenedDisk& opened, std::optional<RecordedGeometry>& geometry) {
    // Without a sidecar, or for a format that has no reader for one, there is no geometry line at
    // all. A sidecar that yields nothing does get a line, and geometry stays empty.
    if (!opened.Geometry || !opened.Read.Format().Sidecar.Read) return std::nullopt;
    geometry = opened.Read.Format().Sidecar.Read(*opened.Geometry->Bytes);
    if (!geometry) return opened.Geometry->Name + " beside it records none";
    return geometry->Words + ": " + Grouped(geometry->Sectors) + " sectors (from " + opened.Geometry->Name + ")";
}

// side is an index into Units, not a drive number; the name shown is the unit's own.
std::string UnitTitle(const Disk& disk, int side) {
    return std::string(disk.Format().UnitWord) + " " + disk.Units()[static_cast<std::size_t>(side)].Name;
}

void PrintText(const InfoRequest& request, const LoadedDisk& loaded, std::ostream& out) {
    const Disk& disk = loaded.Read();
    const bool explains = Explains(request, loaded.Opened);
    if (explains) out << "recognised: " << ShownMessage(out, RecognisedText(loaded.Opened)) << '\n';
    out << "format: " << disk.FormatName() << '\n'
        << "layout: " << LayoutName(disk.SectorLayout()) << " (" << disk.LayoutReason() << ")\n"
        << "sides: " << disk.Sides() << '\n';
    // Must be filled before the loop over the sides, which passes it to DiskTrouble; printing the
    // line is the other half of the same call.
    std::optional<RecordedGeometry> geometry;
    if (const auto text = GeometryText(loaded.Opened, geometry)) out << "geometry: " << *text << '\n';
    for (const int side : loaded.Sides) {
        const SideSummary summary = disk.Summary(side);
        out << UnitTitle(disk, side) << ":\n"
            << "  title: " << ShownName(out, summary.Title) << '\n'
            << "  boot option: " << BootOptionText(summary.Space.BootOption) << '\n'
            << "  sectors: " << summary.Space.SectorCount << '\n'
            << "  files: " << summary.Files << '\n'
            << "  directories: " << summary.Directories << '\n'
            << "  sectors used: " << summary.Space.SectorsUsed << '\n'
            << "  sectors free: " << summary.Space.SectorsFree << '\n';
        // The trouble is looked for after the summary is written, and not at all when no
        // explanation is due.
        if (!explains) continue;
        const std::vector<std::string> trouble = DiskTrouble(disk, side, geometry);
        // The heading is left out when nothing was found, whereas the JSON form then writes an
        // empty array.
        if (trouble.empty()) continue;
        out << "  does not add up:\n";
        for (const std::string& sentence : trouble) out << "    " << ShownName(out, sentence) << '\n';
    }
    // Stands outside the test of explains, so lost sectors are told even for a disk that is
    // otherwise described briefly.
    if (!loaded.Opened.Problems.empty()) {
        const std::size_t count = loaded.Opened.Problems.size();
        // Wording follows the count: one sector fails "its" CRC, several fail "their" CRC.
        out << "recording: " << Counted(count, "sector") << " missing or failing " << (count == 1 ? "its" : "their")
            << " CRC, read as zeros:\n";
        for (const std::string& problem : loaded.Opened.Problems) out << "  " << ShownMessage(out, problem) << '\n';
    }
}

// An ordered JSON object keeps its members as they were inserted, so the order of these statements
// is the order of the fields that readers of the output see.
void PrintJson(const InfoRequest& request, const LoadedDisk& loaded, std::ostream& out) {
    const Disk& disk = loaded.Read();
    const bool explains = Explains(request, loaded.Opened);
    nlohmann::ordered_json info;
    // Names is empty for an image that needs no disk name, and the field is then absent rather
    // than empty.
    if (!loaded.Names.empty()) info["disk"] = loaded.Named("");
    if (explains) {
        info["layers"] = loaded.Opened.Layers;
        info["recognised"] = RecognisedText(loaded.Opened);
    }
    // Merges the members of DiskJson into the object; a key already present would have its value
    // replaced.
    info.update(DiskJson(disk));
    info["layout_reason"] = disk.LayoutReason();
    info["sides"] = disk.Sides();
    std::optional<RecordedGeometry> geometry;
    if (const auto text = GeometryText(loaded.Opened, geometry)) info["geometry"] = *text;
    info["drives"] = nlohmann::ordered_json::array();
    for (const int side : loaded.Sides) {
        const SideSummary summary = disk.Summary(side);
        nlohmann::ordered_json drive{{"drive", disk.DriveOf(side)}};
        // Formats that list their units apart need the unit's name as well, beside the drive
        // number.
        if (disk.Format().UnitsListedApart) drive["volume"] = disk.Units()[static_cast<std::size_t>(side)].Name;
        drive.update({
            {"title", summary.Title},
            {"boot_option", summary.Space.BootOption},
            {"sectors", summary.Space.SectorCount},
            {"files", summary.Files},
            {"directories", summary.Directories},
            {"sectors_used", summary.Space.SectorsUsed},
            {"sectors_free", summary.Space.SectorsFree},
        });
        // The sentences go in as they are, without the ShownName used for text, since JSON has its
        // own escapes.
        if (explains) drive["does_not_add_up"] = DiskTrouble(disk, side, geometry);
        info["drives"].push_back(std::move(drive));
    }
    if (!loaded.Opened.Problems.empty()) info["recording_problems"] = loaded.Opened.Problems;
    out << JsonText(info) << '\n';
}

}  // namespace

// Choosing and loading the disk is left to RunOnOneDisk, which gets the defaults of this command:
// every side, and a list of disks when there are several. The callback handles the disk that was
// loaded.
int RunInfo(const InfoRequest& request, std::ostream& out, std::ostream& err) {
    return RunOnOneDisk(request.Disk, SidesByDefault::Every, ListDisksWhen::Several, request.Json, out, err,
                        [&](const LoadedDisk& loaded) {
                            // Warnings go to err ahead of the description on out. The two printers
                            // have the same signature, so the conditional below picks the function
                            // and one call serves both.
                            WarnAbout(err, request.Disk.Image, loaded.Opened, Describes::Yes);
                            (request.Json ? PrintJson : PrintText)(request, loaded, out);
                            return ExitSuccess;
                        });
}

}  // namespace nelkor::cli
