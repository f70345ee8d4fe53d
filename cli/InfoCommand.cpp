#include "InfoCommand.h"

#include <array>
#include <nlohmann/json.hpp>

#include "EntryJson.h"
#include "TerminalText.h"

namespace nelkor::cli {
namespace {

// What the boot options 0 to 3 do; other values have no name.
std::string BootOptionText(std::uint32_t option) {
    static constexpr std::array<const char*, 4> Names{"none", "load", "run", "exec"};
    std::string text = std::to_string(option);
    if (option < Names.size()) text.append(" (").append(Names[option]).append(")");
    return text;
}

void PrintText(const Disk& disk, const std::vector<int>& sides, std::ostream& out) {
    out << "format: " << disk.FormatName() << '\n'
        << "layout: " << LayoutName(disk.SectorLayout()) << " (" << disk.LayoutReason() << ")\n"
        << "sides: " << disk.Sides() << '\n';
    for (const int side : sides) {
        const SideSummary summary = disk.Summary(side);
        out << "drive " << Disk::DriveOf(side) << ":\n"
            << "  title: " << ShownName(out, summary.Title) << '\n'
            << "  boot option: " << BootOptionText(summary.Space.BootOption) << '\n'
            << "  sectors: " << summary.Space.SectorCount << '\n'
            << "  files: " << summary.Files << '\n'
            << "  directories: " << summary.Directories << '\n'
            << "  sectors used: " << summary.Space.SectorsUsed << '\n'
            << "  sectors free: " << summary.Space.SectorsFree << '\n';
    }
}

void PrintJson(const Disk& disk, const std::vector<int>& sides, std::ostream& out) {
    nlohmann::ordered_json info = DiskJson(disk);
    info["layout_reason"] = disk.LayoutReason();
    info["sides"] = disk.Sides();
    info["drives"] = nlohmann::ordered_json::array();
    for (const int side : sides) {
        const SideSummary summary = disk.Summary(side);
        info["drives"].push_back({
            {"drive", Disk::DriveOf(side)},
            {"title", summary.Title},
            {"boot_option", summary.Space.BootOption},
            {"sectors", summary.Space.SectorCount},
            {"files", summary.Files},
            {"directories", summary.Directories},
            {"sectors_used", summary.Space.SectorsUsed},
            {"sectors_free", summary.Space.SectorsFree},
        });
    }
    out << JsonText(info) << '\n';
}

}  // namespace

int RunInfo(const InfoRequest& request, std::ostream& out, std::ostream& err) {
    return PrintDisk(request.Disk, SidesByDefault::Every, request.Json ? PrintJson : PrintText, out, err);
}

}  // namespace nelkor::cli
