// The target for the layouts: a layout is always chosen, never refused, and
// an interleaved image reads exactly as the linear disk it was made from.
#include <optional>
#include <vector>

#include "Checks.h"
#include "model/Disk.h"
#include "FuzzTargets.h"
#include "ImageBuilder.h"

namespace nelkor::fuzz {
namespace {

// Entries whose bytes are compared; copying them is the slow part.
constexpr std::size_t MaxCompared = 64;
constexpr std::size_t AdfsLBytes = 2560 * 256;
constexpr std::size_t DfsTrackBytes = 2560;

// What a walk of a side shows: each step, and the bytes of the first files.
struct Step {
    int Depth;
    bool AlreadyEntered;
    CatalogueEntry Entry;
    std::optional<std::vector<std::uint8_t>> Data;
    bool operator==(const Step&) const = default;
};

std::vector<Step> Reading(const Disk& disk, int side) {
    std::vector<Step> steps;
    disk.Walk(side, [&](const WalkStep& step) {
        Step seen{step.Depth, step.AlreadyEntered, step.Entry, std::nullopt};
        // An empty entry just past a side's end is held linear, where that
        // place is the image's end, and not interleaved, where it lies beyond.
        if (steps.size() < MaxCompared && step.Entry.Length > 0) {
            if (auto data = disk.EntryData(side, step.Entry)) seen.Data = std::move(*data);
        }
        steps.push_back(std::move(seen));
    });
    return steps;
}

void RequireChoice(Input bytes) {
    for (const std::string_view name : {"fuzz.img", "fuzz.dsd", "fuzz.adl"}) {
        const Disk guessed = Disk::FromBytes(bytes, name);
        Require(!guessed.LayoutReason().empty(), "a layout is chosen for every image, with its reason");
        if (guessed.FormatName() == "DFS") {
            Require(guessed.SectorLayout() == (name == "fuzz.img" ? Layout::Linear : Layout::Interleaved),
                    "a DFS disk is read in the layout its name gives");
        }
        for (const Layout layout : {Layout::Linear, Layout::Interleaved}) {
            Require(Disk::FromBytes(bytes, name, layout).SectorLayout() == layout, "a requested layout is taken");
        }
    }
}

}  // namespace

void LayoutChoiceTarget(Input bytes) {
    RequireChoice(bytes);

    // Each layout read against the linear image it was made from, where both are of the format asked.
    const auto both = [](const Disk& a, const Disk& b, std::string_view format) {
        return a.FormatName() == format && b.FormatName() == format;
    };
    if (Disk::FromBytes(bytes).FormatName() == "ADFS") {
        const std::vector<std::uint8_t> linear = Padded(bytes, AdfsLBytes);
        const Disk plain = Disk::FromBytes(linear, {}, Layout::Linear);
        const Disk interleaved = Disk::FromBytes(fixtures::InterleaveAdfs(linear), {}, Layout::Interleaved);
        if (both(plain, interleaved, "ADFS")) {
            Require(Reading(interleaved, 0) == Reading(plain, 0), "an ADFS L image reads as the linear disk it holds");
        }
        return;
    }
    // The input as side 0, and reversed as side 1, each filled out to whole tracks.
    const std::size_t sideBytes = (bytes.size() + DfsTrackBytes - 1) / DfsTrackBytes * DfsTrackBytes;
    const std::vector<std::uint8_t> side0 = Padded(bytes, sideBytes);
    const std::vector<std::uint8_t> side1(side0.rbegin(), side0.rend());
    const Disk dsd = Disk::FromBytes(fixtures::InterleaveDfs(side0, side1), {}, Layout::Interleaved);
    const Disk linear0 = Disk::FromBytes(side0, {}, Layout::Linear);
    const Disk linear1 = Disk::FromBytes(side1, {}, Layout::Linear);
    if (!both(dsd, linear0, "DFS") || linear1.FormatName() != "DFS") return;
    Require(dsd.SeparateSides() == 2, "a double-sided DFS disk has two catalogues");
    Require(Reading(dsd, 0) == Reading(linear0, 0) && Reading(dsd, 1) == Reading(linear1, 0),
            "each side of a double-sided DFS image reads as the linear side it holds");
}

}  // namespace nelkor::fuzz
