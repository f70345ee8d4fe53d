/*
 * Builds each side's linear image from the sectors found in a recording, choosing the best copy of
 * each and reporting what is missing or bad. AssembleSides first settles two things from the
 * sectors as a whole, the stepping and each side's sectors per track, because they fix the size of
 * the grid. A SideAssembly then takes that side's sectors through Add, which keeps one copy for
 * each place, and Side writes the image and the problems. The copies point into the caller's list
 * of sectors, which must stay unchanged until Side has run.
 */
#include "containers/SectorAssembly.h"

#include <algorithm>
#include <map>
#include <optional>

#include "containers/ContainerText.h"
#include "containers/RecordingProblems.h"

namespace nelkor {
namespace {

constexpr int FmSectorsPerTrack = 10;
constexpr int MfmSectorsPerTrack = 16;
constexpr int LongMfmSectorsPerTrack = 18;

// How a copy of a sector reads, the best last.
enum class Reading { IdOnly, FailsCrc, OtherSize, Deleted, Good };

// The order of the tests matters: deleted data with a bad CRC counts as FailsCrc. Only data of
// SectorBytes bytes reaches Deleted or Good, which lets Place copy it whole.
Reading ReadingOf(const SectorRecord& record) {
    if (!record.HasData) return Reading::IdOnly;
    if (!record.DataGood) return Reading::FailsCrc;
    if (record.DataSize() != SectorBytes) return Reading::OtherSize;
    return record.Deleted ? Reading::Deleted : Reading::Good;
}

struct Copy {
    const FoundSector* Found;
    Reading Read;
    bool OnItsTrack;

    // The reading outweighs the place: a good copy from another track beats a bad one on its own
    // track. Equal copies are not better, so Add keeps the first.
    bool BetterThan(const Copy& other) const {
        if (Read != other.Read) return Read > other.Read;
        return OnItsTrack && !other.OnItsTrack;
    }
};

// 2 when the recording's even tracks 2t hold the disc's tracks t (a 40-track
// disc in an 80-track drive), else 1.
int Stepping(const std::vector<FoundSector>& found) {
    int single = 0;
    int twice = 0;
    for (const FoundSector& sector : found) {
        // Track 0 would match both ways, and an odd track cannot be 2t, so neither may vote.
        if (sector.Track < 2 || sector.Track % 2 != 0) continue;
        // On the recording's track 40, an ID of 40 votes for single steps and an ID of 20 for
        // double.
        if (sector.Record.Cylinder == sector.Track) ++single;
        if (sector.Record.Cylinder * 2 == sector.Track) ++twice;
    }
    return twice > single ? 2 : 1;
}

// 10 for FM; for MFM 18 when at least half its tracks hold sectors 16 or
// 17, else 16. None for a side with no sectors.
std::optional<int> SectorsPerTrackOf(const std::vector<FoundSector>& found, int side) {
    int fm = 0;
    int mfm = 0;
    std::map<int, bool> mfmTracks;  // whether the track holds sector 16 or 17
    for (const FoundSector& sector : found) {
        if (sector.Side != side) continue;
        if (sector.Record.Encoding == Density::Fm) {
            ++fm;
            continue;
        }
        ++mfm;
        // The entry is made even when the sector is neither 16 nor 17, so the map's size counts
        // each MFM track, by the cylinder in its IDs.
        mfmTracks[sector.Record.Cylinder] |= sector.Record.Number == 16 || sector.Record.Number == 17;
    }
    if (fm + mfm == 0) return std::nullopt;
    // A mixed side goes to the encoding with more sectors, and a tie to FM.
    if (fm >= mfm) return FmSectorsPerTrack;
    const auto longer = std::count_if(mfmTracks.begin(), mfmTracks.end(), [](const auto& track) { return track.second; });
    // Doubling avoids a rounded half: of 80 tracks, 40 longer ones give 18 sectors and 39 give 16.
    return 2 * static_cast<std::size_t>(longer) >= mfmTracks.size() ? LongMfmSectorsPerTrack : MfmSectorsPerTrack;
}

// Place calls this only for readings other than Good, so that case adds no words.
std::string WhatIsWrong(const Copy& copy) {
    std::string what;
    switch (copy.Read) {
        case Reading::IdOnly: what = "an ID with no data"; break;
        case Reading::FailsCrc: what = "data fails its CRC"; break;
        case Reading::OtherSize:
            what = "data of " + std::to_string(copy.Found->Record.DataSize()) + " bytes, not 256";
            break;
        case Reading::Deleted: what = "deleted data"; break;
        case Reading::Good: break;
    }
    if (!copy.OnItsTrack) what += " (on the recording's track " + std::to_string(copy.Found->Track) + ")";
    return what + (copy.Read == Reading::Deleted ? "; its bytes are used" : "; read as zeros");
}

// Gathers one side: every Add must come before Side, which reads the finished grid and does not
// change it.
class SideAssembly {
public:
    // The tracks are divided by the stepping and rounded up: 80 at two steps give 40 cylinders, 81
    // give 41. The grid is sized from cylinders_ and perTrack_, so those members must stay
    // declared before best_.
    SideAssembly(int side, int sectorsPerTrack, int stepping, const RecordingExtent& extent)
        : side_(side),
          perTrack_(sectorsPerTrack),
          stepping_(stepping),
          cylinders_((extent.Tracks + stepping - 1) / stepping),
          best_(static_cast<std::size_t>(cylinders_ * perTrack_)) {}

    void Add(const FoundSector& found) {
        // Done before the range test, so a track with only outside sectors is not later called
        // blank.
        lastTrack_ = std::max(lastTrack_, found.Track);
        const int cylinder = found.Record.Cylinder;
        const int number = found.Record.Number;
        // Keeps the index into the grid in range. With 10 sectors per track, number 10 would
        // otherwise land on sector 0 of the next cylinder.
        if (cylinder >= cylinders_ || number >= perTrack_) {
            outside_[found.Track].push_back({cylinder, number});
            return;
        }
        // With two steps, cylinder 5 belongs on the recording's track 10.
        const Copy copy{&found, ReadingOf(found.Record), found.Track == cylinder * stepping_};
        std::optional<Copy>& slot = best_[static_cast<std::size_t>(cylinder * perTrack_ + number)];
        if (!slot || copy.BetterThan(*slot)) slot = copy;
        // Any ID in range extends the disk, even one without usable data; its sectors are then
        // reported and read as zeros.
        tracks_ = std::max(tracks_, cylinder + 1);
    }

    RecordedSide Side(int tracksInFile, std::vector<RecordingProblem>& problems) const {
        // The image starts as zeros and ends at the highest cylinder seen, so Place writes only
        // the sectors it can use.
        RecordedSide side{std::vector<std::uint8_t>(static_cast<std::size_t>(tracks_ * perTrack_) * SectorBytes),
                          perTrack_, tracks_};
        // Still -1 when Add was never called.
        if (lastTrack_ < 0) {
            problems.push_back(ProblemAt(side_, std::nullopt, std::nullopt, "no sectors found"));
            return side;
        }
        // With two steps, a last track of 78 in a file of 80 leaves only track 79, which a
        // 40-track disk does not use, so nothing is reported. With one step it is.
        if (tracksInFile - 1 - lastTrack_ >= stepping_) {
            std::vector<int> blank;
            for (int track = lastTrack_ + 1; track < tracksInFile; ++track) blank.push_back(track);
            problems.push_back(ProblemAt(side_, std::nullopt, std::nullopt,
                                         "the recording's " + Numbered("track", blank) +
                                             (blank.size() == 1 ? " holds" : " hold") + " no sectors"));
        }
        for (int track = 0; track < tracks_; ++track) Place(track, side, problems);
        for (const auto& [track, sectors] : outside_) {
            RecordingProblem problem = ProblemAt(side_, std::nullopt, std::nullopt, OutsideWords(track, sectors));
            // Set afterwards, since passing it to ProblemAt would put "track" and the number
            // before words that already name the recording's track.
            problem.Track = track;
            problems.push_back(std::move(problem));
        }
        return side;
    }

private:
    struct Id {
        int Cylinder, Number;
    };

    void Place(int track, RecordedSide& side, std::vector<RecordingProblem>& problems) const {
        const auto row = best_.begin() + track * perTrack_;
        // A wholly absent track gives one problem in place of one for each sector.
        if (std::none_of(row, row + perTrack_, [](const std::optional<Copy>& copy) { return copy.has_value(); })) {
            problems.push_back(ProblemAt(side_, track, std::nullopt, "no sectors found; read as zeros"));
            return;
        }
        for (int number = 0; number < perTrack_; ++number) {
            const std::optional<Copy>& copy = row[number];
            if (!copy) {
                problems.push_back(ProblemAt(side_, track, number, "missing; read as zeros"));
                continue;
            }
            // The other readings are left as the zeros already there.
            if (copy->Read == Reading::Good || copy->Read == Reading::Deleted) {
                const auto& data = copy->Found->Record.Data;
                std::copy(data.begin(), data.end(),
                          side.Image.begin() + static_cast<std::ptrdiff_t>((track * perTrack_ + number) * SectorBytes));
            }
            // Deleted data is both copied above and reported here.
            if (copy->Read != Reading::Good) {
                problems.push_back(ProblemAt(side_, track, number, WhatIsWrong(*copy)));
            }
        }
    }

    std::string OutsideWords(int track, const std::vector<Id>& sectors) const {
        // Groups by the cylinder in the IDs, which may differ from the recording's track: sectors
        // 3, 4 and 9 of cylinder 41 become "track 41 sectors 3, 4 and 9".
        std::map<int, std::vector<int>> byCylinder;
        for (const Id& id : sectors) byCylinder[id.Cylinder].push_back(id.Number);
        std::string ids;
        for (const auto& [cylinder, numbers] : byCylinder) {
            ids += (ids.empty() ? "" : "; ") + std::string("track ") + std::to_string(cylinder) + " " +
                   Numbered("sector", numbers);
        }
        return "the recording's track " + std::to_string(track) + " holds sectors outside the disk's " +
               Counted(static_cast<std::uint64_t>(cylinders_), "track") + " of " +
               Counted(static_cast<std::uint64_t>(perTrack_), "sector") + " (" + ids + "); left out";
    }

    int side_;
    int perTrack_;
    int stepping_;
    int cylinders_;
    std::vector<std::optional<Copy>> best_;  // by cylinder * perTrack_ + sector
    std::map<int, std::vector<Id>> outside_;  // by the recording's track
    int tracks_ = 0;
    int lastTrack_ = -1;
};

}  // namespace

RecordedDisk AssembleSides(const std::vector<FoundSector>& found, const RecordingExtent& extent) {
    // Judged over both sides together, so that they share one stepping.
    const int stepping = Stepping(found);
    std::vector<std::optional<int>> perTrack;
    for (int side = 0; side < extent.Sides; ++side) perTrack.push_back(SectorsPerTrackOf(found, side));
    // A side with no sectors takes the other's, so that the sides interleave.
    for (int side = 0; side < extent.Sides; ++side) {
        if (!perTrack[static_cast<std::size_t>(side)]) {
            // With a single side this looks at the side itself and leaves it unset; then, as when
            // both sides are empty, the FM count is used below.
            perTrack[static_cast<std::size_t>(side)] = perTrack[static_cast<std::size_t>(extent.Sides - 1 - side)];
        }
    }

    RecordedDisk disk;
    for (int side = 0; side < extent.Sides; ++side) {
        SideAssembly assembly(side, perTrack[static_cast<std::size_t>(side)].value_or(FmSectorsPerTrack), stepping,
                              extent);
        for (const FoundSector& sector : found) {
            if (sector.Side == side) assembly.Add(sector);
        }
        // The sides share one list of problems, which therefore runs in side order.
        disk.Sides.push_back(assembly.Side(extent.TracksInFile, disk.Problems));
    }
    return disk;
}

}  // namespace nelkor
