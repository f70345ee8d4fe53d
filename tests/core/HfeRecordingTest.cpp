// HFE recordings, made by the fixtures' own FM and MFM writers, read back
// into the sector images they were made from: whole, damaged, on 40-track
// discs in 80-track recordings, across the index, and cut short.
#include "containers/HfeRecording.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FloppyTracks.h"
#include "HfeImages.h"
#include "ImageBuilder.h"
#include "RecognitionCases.h"

namespace {

using fixtures::Bytes;
using fixtures::HfeOptions;
using fixtures::TrackDensity;
using fixtures::TrackSector;
using nelkor::RecordedDisk;
using Tracks = std::vector<std::vector<TrackSector>>;

// The bytes in a sector of the images built and compared here; the reader zeroes a sector recorded
// with another size.
constexpr std::size_t SectorSize = 256;

// A side's sector image whose every byte tells where it lies.
Bytes Pattern(int sectors, unsigned salt) {
    Bytes image(static_cast<std::size_t>(sectors) * SectorSize);
    // Neighbouring bytes differ, so no sector is all zeros and one read as zeros cannot pass for
    // intact. With salt 5 the image begins 0x05, then 0xBB ^ 5 = 0xBE. Two salts differ at every
    // position, so swapped sides show up too.
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>((i * 2654435761u >> 13) ^ salt);
    return image;
}

// A refusal is recorded as a failure and an empty disk returned, so the caller's check on the
// number of sides ends the test before a side is indexed. Tests that expect a refusal call
// ReadHfeRecording directly.
RecordedDisk Read(const Bytes& file) {
    nelkor::Result<RecordedDisk> disk = nelkor::ReadHfeRecording(*nelkor::BytesInMemory(file));
    if (!disk) ADD_FAILURE() << "not read: " << disk.Reason();
    return disk ? *std::move(disk) : RecordedDisk{};
}

// The problems' texts in the order reported. Comparing the whole list also catches a problem too
// many, and an empty list means a clean read.
std::vector<std::string> Words(const RecordedDisk& disk) {
    std::vector<std::string> words;
    for (const auto& problem : disk.Problems) words.push_back(problem.Words);
    return words;
}

// The usual sectors a track of each density in these tests; the 18-sector MFM cases give their own
// number.
int PerTrack(TrackDensity density) { return density == TrackDensity::Fm ? 10 : 16; }
const char* Named(TrackDensity density) { return density == TrackDensity::Fm ? "FM" : "MFM"; }

// One side's tracks of the image, each sector in order.
Tracks ImageTracks(const Bytes& image, int tracks, int perTrack) {
    Tracks sectors;
    for (int track = 0; track < tracks; ++track) sectors.push_back(fixtures::ImageTrack(image, track, perTrack, 0));
    return sectors;
}

// A one-sided recording of those tracks.
Bytes Recorded(const Tracks& tracks, TrackDensity density, HfeOptions options = {}) {
    // The second side of each track is left empty and Sides is set to 1 whatever the caller's
    // options say. A track with no sectors becomes a blank one.
    std::vector<fixtures::HfeTrack> recorded;
    for (const auto& sectors : tracks) recorded.push_back({{fixtures::RecordTrack(density, sectors), {}}});
    options.Sides = 1;
    return fixtures::HfeFile(recorded, options);
}

TEST(HfeRecording, SectorImagesReadBackByteForByte) {
    struct Case {
        const char* what;
        int version;
        bool opcodes;
        std::uint8_t claimed;  // the header's encoding byte
        TrackDensity density;
        int sides, tracks, perTrack;
    };
    // The density is independent of the header's encoding byte: the last three rows contradict it
    // or give 0xFF, and must still read, so the reader has to go by the cells. The opcodes appear
    // in version 3 rows alone.
    const Case cases[] = {
        {"v1 FM, one side, 80 tracks (DFS)", 1, false, 0x02, TrackDensity::Fm, 1, 80, 10},
        {"v1 FM, two sides (DFS, two drives)", 1, false, 0x02, TrackDensity::Fm, 2, 40, 10},
        {"v3 FM, two sides, with opcodes", 3, true, 0x02, TrackDensity::Fm, 2, 12, 10},
        {"v1 MFM, one side, 16 sectors (ADFS M)", 1, false, 0x00, TrackDensity::Mfm, 1, 20, 16},
        {"v3 MFM, two sides of 80 tracks of 16 (ADFS L), with opcodes", 3, true, 0x00, TrackDensity::Mfm, 2, 80, 16},
        {"v1 MFM, 18 sectors (double-density DFS)", 1, false, 0x00, TrackDensity::Mfm, 2, 10, 18},
        {"v3 MFM, 18 sectors, with opcodes", 3, true, 0x00, TrackDensity::Mfm, 1, 10, 18},
        {"FM in a file that says MFM", 1, false, 0x00, TrackDensity::Fm, 1, 5, 10},
        {"MFM in a file that says FM", 3, false, 0x02, TrackDensity::Mfm, 1, 5, 16},
        {"MFM in a file that says nothing", 1, false, 0xFF, TrackDensity::Mfm, 1, 5, 16},
    };
    for (const Case& c : cases) {
        std::vector<Bytes> sides;
        // Each side gets its own salt, 5 and then 22, so sides that are swapped or read twice do
        // not compare equal.
        for (int side = 0; side < c.sides; ++side) sides.push_back(Pattern(c.tracks * c.perTrack, 17u * side + 5));
        HfeOptions options;
        options.Version = c.version;
        options.Opcodes = c.opcodes;
        options.Encoding = c.claimed;
        const RecordedDisk disk = Read(fixtures::HfeOfImages(sides, c.tracks, c.perTrack, c.density, options));
        // Fatal, since the loop below indexes the sides read by the number of sides made.
        ASSERT_EQ(disk.Sides.size(), sides.size()) << c.what;
        EXPECT_EQ(Words(disk), std::vector<std::string>{}) << c.what;
        for (std::size_t side = 0; side < sides.size(); ++side) {
            EXPECT_EQ(disk.Sides[side].SectorsPerTrack, c.perTrack) << c.what;
            EXPECT_EQ(disk.Sides[side].Tracks, c.tracks) << c.what;
            EXPECT_TRUE(disk.Sides[side].Image == sides[side]) << c.what << ", side " << side;
        }
    }
}

TEST(HfeRecording, TwoSidesInterleaveAsTheInterleavedLayoutsHaveThem) {
    // 800 sectors are 80 tracks of 10, and the 1280 of the ADFS sides are 80 tracks of 16.
    const Bytes dfs0 = Pattern(800, 1), dfs1 = Pattern(800, 2);
    const RecordedDisk dfs = Read(fixtures::HfeOfImages({dfs0, dfs1}, 80, 10, TrackDensity::Fm, {}));
    ASSERT_EQ(dfs.Sides.size(), 2u);
    EXPECT_EQ(nelkor::InterleaveSides(dfs.Sides[0], dfs.Sides[1]), fixtures::InterleaveDfs(dfs0, dfs1));

    const Bytes adfs0 = Pattern(1280, 3), adfs1 = Pattern(1280, 4);
    const RecordedDisk adfs = Read(fixtures::HfeOfImages({adfs0, adfs1}, 80, 16, TrackDensity::Mfm, {}));
    ASSERT_EQ(adfs.Sides.size(), 2u);
    // InterleaveAdfs takes one image with side 1 following side 0, where InterleaveDfs takes the
    // two sides apart.
    Bytes whole = adfs0;
    whole.insert(whole.end(), adfs1.begin(), adfs1.end());
    EXPECT_EQ(nelkor::InterleaveSides(adfs.Sides[0], adfs.Sides[1]), fixtures::InterleaveAdfs(whole));

    // A shorter side is filled out with zeros to the longer's tracks.
    const nelkor::RecordedSide two{Bytes(2 * 2560, 0x22), 10, 2};
    // 2560 bytes are one track of 10 sectors, so this side has one track against the other's two.
    const nelkor::RecordedSide one{Bytes(2560, 0x11), 10, 1};
    // resize fills just the bytes it adds, so each call appends one track: side 0 track 0, side 1
    // track 0, side 0 track 1, then zeros for the track side 1 lacks. The result has 4 * 2560 =
    // 10,240 bytes.
    Bytes expected(2560, 0x22);
    expected.resize(2 * 2560, 0x11);
    expected.resize(3 * 2560, 0x22);
    expected.resize(4 * 2560, 0x00);
    EXPECT_EQ(nelkor::InterleaveSides(two, one), expected);
}

TEST(HfeRecording, DamagedSectorsReadAsZerosAndAreNamed) {
    // A number of -1 stands for the whole track.
    struct Sector {
        int track, number;
    };
    // damage changes the tracks before they are recorded; zeroed lists what must then read as
    // zeros, and problems the exact texts in order. Where zeroed is empty, the image must come
    // back whole.
    struct Case {
        const char* what;
        std::function<void(Tracks&)> damage;
        std::vector<Sector> zeroed;
        std::vector<std::string> problems;  // {T} for the sectors a track holds
    };
    // Gives a second copy of a sector with its ID unchanged and its data CRC good or bad as asked.
    const auto copyOf = [](const TrackSector& sector, bool bad) {
        TrackSector copy = sector;
        copy.BadDataCrc = bad;
        return copy;
    };
    const Case cases[] = {
        {"a data CRC that fails", [](Tracks& t) { t[1][7].BadDataCrc = true; }, {{1, 7}},
         {"side 0, track 1, sector 7: data fails its CRC; read as zeros"}},
        {"a sector missing", [](Tracks& t) { t[2].erase(t[2].begin() + 4); }, {{2, 4}},
         {"side 0, track 2, sector 4: missing; read as zeros"}},
        {"an ID with no data", [](Tracks& t) { t[0][3].NoData = true; }, {{0, 3}},
         {"side 0, track 0, sector 3: an ID with no data; read as zeros"}},
        {"an ID with no data before data with no ID",
         [](Tracks& t) {
             // Sector 5 keeps its ID but loses its data, and sector 6 keeps its data but loses its
             // ID. The reader must not join the one's ID to the other's data: both sectors read as
             // zeros, each with its own reason.
             t[2][5].NoData = true;
             t[2][6].NoId = true;
         },
         {{2, 5}, {2, 6}},
         {"side 0, track 2, sector 5: an ID with no data; read as zeros", "side 0, track 2, sector 6: missing; read as zeros"}},
        {"deleted data", [](Tracks& t) { t[3][0].Deleted = true; }, {},
         {"side 0, track 3, sector 0: deleted data; its bytes are used"}},
        {"a sector of 512 bytes", [](Tracks& t) { t[1][2].SizeCode = 2; }, {{1, 2}},
         {"side 0, track 1, sector 2: data of 512 bytes, not 256; read as zeros"}},
        {"a blank track within the disc", [](Tracks& t) { t[2].clear(); }, {{2, -1}},
         {"side 0, track 2: no sectors found; read as zeros"}},
        {"a bad copy before the good one", [&](Tracks& t) { t[1].insert(t[1].begin(), copyOf(t[1][5], true)); }, {}, {}},
        {"a good copy after a bad one on another track",
         [&](Tracks& t) {
             // The good copy is recorded on track 3 but its ID still says track 1. Sectors are
             // placed by their IDs, so it stands in for the bad one and no problem is reported.
             t[3].push_back(copyOf(t[1][6], false));
             t[1][6].BadDataCrc = true;
         },
         {}, {}},
        {"a sector whose ID names another track", [](Tracks& t) { std::swap(t[1][4], t[3][4]); }, {}, {}},
        {"sectors out of order", [](Tracks& t) { std::reverse(t[0].begin(), t[0].end()); }, {}, {}},
        {"sectors outside the disc",
         [](Tracks& t) {
             // The fields are track, side, number and size code, 1 for 256 bytes. Numbers 246 to
             // 249 are beyond both 10 and 16 sectors a track, and the next sector's ID names track
             // 9 of a 4-track disk. The five are reported as one problem, the run of numbers given
             // as a range.
             for (const std::uint8_t number : Bytes{246, 247, 248, 249}) t[2].push_back({2, 0, number, 1, Bytes(256, 0xEE)});
             t[2].push_back({9, 0, 0, 1, Bytes(256, 0xEE)});
         },
         {}, {"side 0: the recording's track 2 holds sectors outside the disk's 4 tracks of {T} sectors (track 2 sectors 246 to 249; track 9 sector 0); left out"}},
    };
    for (const TrackDensity density : {TrackDensity::Fm, TrackDensity::Mfm}) {
        const int perTrack = PerTrack(density);
        const Bytes image = Pattern(4 * perTrack, 9);
        for (const Case& c : cases) {
            // Built afresh for each case, because damage changes it in place.
            Tracks tracks = ImageTracks(image, 4, perTrack);
            c.damage(tracks);
            const RecordedDisk disk = Read(Recorded(tracks, density));
            ASSERT_EQ(disk.Sides.size(), 1u) << c.what;
            Bytes expected = image;
            for (const Sector& sector : c.zeroed) {
                // Turns a whole-track entry into sectors 0 to perTrack - 1. For track 2, sector 4
                // in FM the zeros start at byte (2 * 10 + 4) * 256 = 6144 and run for 256; for the
                // whole of track 2 they run for 2560.
                const int first = sector.number < 0 ? 0 : sector.number;
                const int last = sector.number < 0 ? perTrack - 1 : sector.number;
                const auto from = expected.begin() + (sector.track * perTrack + first) * 256;
                std::fill(from, from + (last - first + 1) * 256, std::uint8_t{0});
            }
            EXPECT_TRUE(disk.Sides[0].Image == expected) << Named(density) << ": " << c.what;
            std::vector<std::string> problems;
            // Taken by value because {T} is replaced in the copy, by 10 for FM and 16 for MFM; the
            // table is used again for the other density.
            for (std::string words : c.problems) {
                if (const auto at = words.find("{T}"); at != std::string::npos) words.replace(at, 3, std::to_string(perTrack));
                problems.push_back(words);
            }
            EXPECT_EQ(Words(disk), problems) << Named(density) << ": " << c.what;
        }
    }
}

TEST(HfeRecording, ProblemsNameTheirSideTrackAndSector) {
    const Bytes image = Pattern(30, 4);
    Tracks tracks = ImageTracks(image, 3, 10);
    // Sector 9 of track 2 is damaged before track 1 is cleared, yet the problems come in track
    // order. The blank track is one problem with no sector, not ten.
    tracks[2][9].BadDataCrc = true;
    tracks[1].clear();
    const RecordedDisk disk = Read(Recorded(tracks, TrackDensity::Fm));
    ASSERT_EQ(disk.Problems.size(), 2u);
    EXPECT_EQ(disk.Problems[0].Side, 0);
    EXPECT_EQ(disk.Problems[0].Track, 1);
    EXPECT_EQ(disk.Problems[0].Sector, std::nullopt);
    EXPECT_EQ(disk.Problems[1].Side, 0);
    EXPECT_EQ(disk.Problems[1].Track, 2);
    EXPECT_EQ(disk.Problems[1].Sector, 9);
}

TEST(HfeRecording, WeakCellsMakeTheFieldTheyFallInUnreadable) {
    struct Case {
        const char* what;
        int sector;
        // One byte is 16 cells in MFM, so these offsets are in bytes: 10 is within the 256 bytes
        // of data, 256 is the first of the two CRC bytes, and 270 is past both, where a weak cell
        // harms nothing.
        std::size_t after;  // cells after the start of its data
        bool unreadable;
    };
    const Case cases[] = {
        {"in a sector's data", 5, 16 * 10, true},
        {"in its CRC", 5, 16 * 256, true},
        {"in the gap after it", 5, 16 * 270, false},
    };
    // Zeros, whose data cells the weak cells (read as no flux) leave as they
    // were: only their being weak makes the field unreadable.
    const Bytes image(16 * 256, 0x00);
    for (const Case& c : cases) {
        const auto sectors = fixtures::ImageTrack(image, 0, 16, 0);
        const fixtures::TrackCells track = fixtures::RecordTrack(TrackDensity::Mfm, sectors);
        HfeOptions options;
        // Version 3 is the one whose track data can carry opcodes, and so mark cells as weak.
        options.Version = 3;
        const Bytes file = fixtures::HfeFile({{{track, {}}}}, options,
                                             {{0, 0, track.DataAt[static_cast<std::size_t>(c.sector)] + c.after}});
        const RecordedDisk disk = Read(file);
        ASSERT_EQ(disk.Sides.size(), 1u);
        // The image is zeros whether or not sector 5 was readable, so the problem list is what
        // tells the cases apart.
        const std::vector<std::string> problems =
            c.unreadable ? std::vector<std::string>{"side 0, track 0, sector 5: data fails its CRC; read as zeros"}
                         : std::vector<std::string>{};
        EXPECT_EQ(Words(disk), problems) << c.what;
    }
}

TEST(HfeRecording, SectorsAcrossTheIndexReadWhole) {
    for (const TrackDensity density : {TrackDensity::Fm, TrackDensity::Mfm}) {
        const int perTrack = PerTrack(density);
        // A byte takes twice as many cells in FM as in MFM. Counting in cellsPerByte keeps the
        // index at the same byte offset in both.
        const std::size_t cellsPerByte = density == TrackDensity::Fm ? 32 : 16;
        const Bytes image = Pattern(perTrack, 6);
        const fixtures::TrackCells track = fixtures::RecordTrack(density, fixtures::ImageTrack(image, 0, perTrack, 0));
        // The index within sector 3: in its data, at the mark before it, in
        // the sync, in its ID and just after its ID's mark; and within the last.
        const std::size_t third = track.DataAt[3];
        // The last sector is tried as well because, in the track before it is turned, the end of
        // the track follows it.
        const std::size_t last = track.DataAt.back();
        // The offsets are from the start of a sector's data. The last two split the last sector:
        // 250 is within its data, and 257 falls between its two CRC bytes, which follow the 256 of
        // data.
        for (const std::size_t index : {third + 100 * cellsPerByte, third - cellsPerByte / 2, third - 3 * cellsPerByte,
                                        third - 30 * cellsPerByte, third - 36 * cellsPerByte, last + 250 * cellsPerByte,
                                        last + 257 * cellsPerByte}) {
            // Turned moves the start of the track to the given cell, so a field lying there begins
            // at the end of the recording and finishes at its start. The reader has to join the
            // two ends, as the track is a circle.
            const Bytes file = fixtures::HfeFile({{{fixtures::Turned(track, index), {}}}}, {});
            const RecordedDisk disk = Read(file);
            ASSERT_EQ(disk.Sides.size(), 1u);
            EXPECT_TRUE(disk.Sides[0].Image == image) << Named(density) << ", the index at cell " << index;
            EXPECT_EQ(Words(disk), std::vector<std::string>{}) << Named(density) << ", the index at cell " << index;
        }
    }
}

TEST(HfeRecording, FortyTrackDiscInAnEightyTrackRecording) {
    const Bytes image = Pattern(400, 8);
    {
        // The final 2 spreads the 40 tracks over an 80-track recording. The disc must come back
        // with 40 tracks, and the recording's other tracks must not be reported.
        const RecordedDisk disk = Read(fixtures::HfeOfImages({image}, 40, 10, TrackDensity::Fm, {}, 2));
        ASSERT_EQ(disk.Sides.size(), 1u);
        EXPECT_EQ(disk.Sides[0].Tracks, 40);
        EXPECT_TRUE(disk.Sides[0].Image == image);
        EXPECT_EQ(Words(disk), std::vector<std::string>{});
    }
    // The odd tracks repeat the even track before them, as a drive between
    // two tracks may read: of two copies the good one is kept, and a bad one
    // names where it was recorded.
    Tracks tracks;
    // Recording tracks 2n and 2n + 1 both hold disc track n: 6 and 7 hold track 3.
    for (int track = 0; track < 80; ++track) {
        tracks.push_back(fixtures::ImageTrack(image, track / 2, 10, 0));
    }
    tracks[6][2].BadDataCrc = true;   // disc track 3, good on the recording's track 7
    tracks[9][4].BadDataCrc = true;   // disc track 4, good on the recording's track 8
    tracks[20][1].BadDataCrc = true;  // disc track 10, bad on both
    tracks[21][1].BadDataCrc = true;
    const RecordedDisk disk = Read(Recorded(tracks, TrackDensity::Fm));
    ASSERT_EQ(disk.Sides.size(), 1u);
    EXPECT_EQ(disk.Sides[0].Tracks, 40);
    Bytes expected = image;
    // The one sector with no good copy is disc track 10, sector 1, at byte (10 * 10 + 1) * 256 =
    // 25,856.
    std::fill_n(expected.begin() + (10 * 10 + 1) * 256, 256, std::uint8_t{0});
    EXPECT_TRUE(disk.Sides[0].Image == expected);
    // Two bad copies give one problem, and it names the disc's track 10, not the recording's 20 or
    // 21. The sectors with one good copy are not mentioned.
    EXPECT_EQ(Words(disk), std::vector<std::string>{"side 0, track 10, sector 1: data fails its CRC; read as zeros"});
}

TEST(HfeRecording, BlankTracksAtTheEndAreOneProblem) {
    // A 40-track disc in an 80-track recording, stepped one track at a time.
    const Bytes image = Pattern(400, 12);
    Tracks tracks = ImageTracks(image, 40, 10);
    // Adds 40 tracks with no sectors, which are recorded as blank.
    tracks.resize(80);
    const RecordedDisk disk = Read(Recorded(tracks, TrackDensity::Fm));
    ASSERT_EQ(disk.Sides.size(), 1u);
    EXPECT_EQ(disk.Sides[0].Tracks, 40);
    EXPECT_TRUE(disk.Sides[0].Image == image);
    // Blank tracks after the last one with sectors are not part of the disc: it stays at 40 tracks
    // with no zeros added, and the run is one problem. A blank track between others is zeroed
    // instead, as the damage cases show.
    EXPECT_EQ(Words(disk), std::vector<std::string>{"side 0: the recording's tracks 40 to 79 hold no sectors"});
    // The problem covers a range, so it carries no single track.
    EXPECT_EQ(disk.Problems[0].Track, std::nullopt);

    // A one-sided disc in a two-sided recording: the blank side is empty, with the other's tracks.
    std::vector<fixtures::HfeTrack> recorded;
    // The image serves again as 4 tracks of 16 sectors, the first 64 of its 400.
    for (int track = 0; track < 4; ++track) {
        recorded.push_back({{fixtures::RecordTrack(TrackDensity::Mfm, fixtures::ImageTrack(image, track, 16, 0)),
                             fixtures::BlankTrack()}});
    }
    HfeOptions twoSides;
    twoSides.Sides = 2;
    const RecordedDisk oneSided = Read(fixtures::HfeFile(recorded, twoSides));
    ASSERT_EQ(oneSided.Sides.size(), 2u);
    // The blank side keeps its place in Sides, so side numbers still hold. It has no tracks and no
    // image, but takes its sectors a track, 16, from the side that was read.
    EXPECT_EQ(oneSided.Sides[1].Tracks, 0);
    EXPECT_EQ(oneSided.Sides[1].SectorsPerTrack, 16);
    EXPECT_TRUE(oneSided.Sides[1].Image.empty());
    EXPECT_EQ(Words(oneSided), std::vector<std::string>{"side 1: no sectors found"});
}

TEST(HfeRecording, AFormatRevisionOtherThanZeroIsReadWithAWarning) {
    const Bytes image = Pattern(20, 3);
    HfeOptions options;
    options.Revision = 2;
    const RecordedDisk disk = Read(fixtures::HfeOfImages({image}, 2, 10, TrackDensity::Fm, options));
    ASSERT_EQ(disk.Sides.size(), 1u);
    EXPECT_TRUE(disk.Sides[0].Image == image);
    // The revision is a warning, not a refusal: the image above is whole and this is the one
    // problem.
    EXPECT_EQ(Words(disk), std::vector<std::string>{"the HFE format revision is 2, not 0; read as revision 0"});
}

TEST(RecognizeHfe, BySignatureWhateverTheName) {
    const Bytes v1 = fixtures::HfeOfImages({Pattern(10, 1)}, 1, 10, TrackDensity::Fm, {});
    HfeOptions three;
    three.Version = 3;
    // A revision other than 0 is named in the description; the version 1 file, left at the
    // default, shows none.
    three.Revision = 1;
    // A full 512 bytes, the size of the header, so that the case of the letters is what it is
    // refused for and not its length.
    Bytes lower(512, 0);
    fixtures::PutText(lower, 0, "hxcpicfe");
    // The flag says whether the file is recognised, and the text is its description or the reason
    // against it. The eight bytes of the signature are enough, even with nothing after them; seven
    // are not.
    ExpectRecognitions(nelkor::RecognizeHfe, {
        {"version 1", v1, true, "an HFE recording (version 1) of 1 track on 1 side"},
        {"version 3", fixtures::HfeOfImages({Pattern(20, 1), Pattern(20, 2)}, 2, 10, TrackDensity::Fm, three), true,
         "an HFE recording (version 3, revision 1) of 2 tracks on 2 sides"},
        {"the signature alone", Bytes(v1.begin(), v1.begin() + 8), true, "an HFE recording, cut short (8 bytes)"},
        {"a DFS disk", fixtures::WorkedDfsExample(), false,
         "not an HFE recording: it does not begin with HXCPICFE or HXCHFEV3"},
        {"the signature cut short", Bytes(v1.begin(), v1.begin() + 7), false, "not an HFE recording"},
        {"the signature in small letters", lower, false, "not an HFE recording"},
        {"an empty file", {}, false, "not an HFE recording"},
    });
}

TEST(HfeRecording, FilesThatCannotBeReadSaySo) {
    const Bytes good = fixtures::HfeOfImages({Pattern(20, 1)}, 2, 10, TrackDensity::Fm, {});
    // Gives a copy of the good file with one byte changed, so a case fails for that byte alone.
    const auto changed = [&](std::size_t at, std::uint8_t value) {
        Bytes file = good;
        file[at] = value;
        return file;
    };
    struct Case {
        const char* what;
        Bytes file;
        const char* reason;
    };
    // Byte 0x09 is the number of tracks, 0x0A the sides and 0x12 the low byte of where the track
    // list starts, in blocks of 512: 0xFF puts it at 255 * 512 = 130,560. The list has 4 bytes a
    // track, so two tracks from byte 512 need 520 bytes and a file of 517 falls short. At 1024
    // bytes header and list are whole but no track data is left.
    const Case cases[] = {
        {"empty", {}, "not an HFE recording: it does not begin with HXCPICFE or HXCHFEV3"},
        {"a DFS image", fixtures::WorkedDfsExample(), "not an HFE recording: it does not begin with HXCPICFE or HXCHFEV3"},
        {"the header cut short", Bytes(good.begin(), good.begin() + 100),
         "the HFE header is cut short: the file holds 100 of its 512 bytes"},
        {"no tracks", changed(0x09, 0), "the HFE header names no tracks"},
        {"no sides", changed(0x0A, 0), "the HFE header names 0 sides; a recording has 1 or 2"},
        {"three sides", changed(0x0A, 3), "the HFE header names 3 sides; a recording has 1 or 2"},
        {"the track list past the end", changed(0x12, 0xFF),
         "the HFE track list (2 tracks from byte 130560) runs past the end of the file, at byte 51200"},
        {"the track list cut short", Bytes(good.begin(), good.begin() + 0x205),
         "the HFE track list (2 tracks from byte 512) runs past the end of the file, at byte 517"},
        {"every track past the end", Bytes(good.begin(), good.begin() + 0x400),
         "the HFE track list places every track past the end of the file, at byte 1024"},
    };
    for (const Case& c : cases) {
        // Called directly, since the helper Read would count the expected refusal as a failure.
        const auto disk = nelkor::ReadHfeRecording(*nelkor::BytesInMemory(c.file));
        EXPECT_FALSE(disk.Ok()) << c.what;
        EXPECT_EQ(disk.Reason(), c.reason) << c.what;
    }
}

// Cut anywhere, a recording either cannot be read, with a reason, or reads
// each sector as it was or as zeros, every zeroed sector named, and says
// that the file ends early.
TEST(HfeRecording, CutShortAnywhereEndsCleanly) {
    for (const TrackDensity density : {TrackDensity::Fm, TrackDensity::Mfm}) {
        const int perTrack = PerTrack(density);
        const std::vector<Bytes> sides{Pattern(3 * perTrack, 1), Pattern(3 * perTrack, 2)};
        HfeOptions options;
        // The two densities also share out the formats: FM is tried as version 1 without opcodes,
        // MFM as version 3 with them.
        options.Version = density == TrackDensity::Fm ? 1 : 3;
        options.Opcodes = density == TrackDensity::Mfm;
        const Bytes whole = fixtures::HfeOfImages(sides, 3, perTrack, density, options);
        std::vector<std::size_t> cuts;
        // The step of 173 is odd, so the cuts fall at changing offsets within the 256-byte blocks.
        for (std::size_t cut = 0; cut < whole.size(); cut += 173) cuts.push_back(cut);
        // Track data is stored in blocks of 256 bytes, the two sides by turns, so the cuts most
        // likely to upset the reader are at a block's edge and one byte either way.
        for (std::size_t block = 0; block <= whole.size(); block += 256) {
            for (const std::size_t near : {block - 1, block, block + 1}) {
                // Keeps the cuts short of the whole file. It also drops block - 1 for block 0,
                // which wraps round to the largest size_t.
                if (near < whole.size()) cuts.push_back(near);
            }
        }
        for (const std::size_t cut : cuts) {
            const std::string what = std::string(Named(density)) + ", cut at byte " + std::to_string(cut);
            const auto read = nelkor::ReadHfeRecording(*nelkor::BytesInMemory(Bytes(whole.begin(), whole.begin() + cut)));
            // A refusal is a fair outcome for any cut, as long as it gives a reason; there is no
            // disk to check then.
            if (!read) {
                EXPECT_FALSE(read.Reason().empty()) << what;
                continue;
            }
            // A whole block lost holds bytes of a track.
            if (cut + 512 <= whole.size()) {
                // One problem that begins with these words is enough. Smaller cuts are not held to
                // this, since they may take nothing but filling after the last track.
                bool endsEarly = false;
                for (const auto& problem : read->Problems) endsEarly |= problem.Words.find("the file ends") == 0;
                EXPECT_TRUE(endsEarly) << what;
            }
            ASSERT_EQ(read->Sides.size(), 2u) << what;
            for (std::size_t side = 0; side < 2; ++side) {
                const Bytes& image = read->Sides[side].Image;
                // The image may be shorter, as tracks lost from the end need not be counted in the
                // disc. It must not be longer, or the slice of the original taken below would run
                // past its end.
                ASSERT_LE(image.size(), sides[side].size()) << what;
                for (std::size_t sector = 0; sector < image.size() / SectorSize; ++sector) {
                    const auto from = image.begin() + static_cast<std::ptrdiff_t>(sector * SectorSize);
                    const Bytes got(from, from + SectorSize);
                    const Bytes was(sides[side].begin() + static_cast<std::ptrdiff_t>(sector * SectorSize),
                                    sides[side].begin() + static_cast<std::ptrdiff_t>((sector + 1) * SectorSize));
                    // What matches the original needs no problem. The rest must be zeros
                    // throughout, so a sector read in part does not pass, and must also be named.
                    if (got == was) continue;
                    EXPECT_EQ(got, Bytes(SectorSize, 0)) << what << ": side " << side << " sector " << sector;
                    // Back from a position in the image to track and number: sector 23 at 10 a
                    // track is track 2, sector 3.
                    const int track = static_cast<int>(sector) / perTrack;
                    const int number = static_cast<int>(sector) % perTrack;
                    bool named = false;
                    for (const auto& problem : read->Problems) {
                        // A problem names the sector by its number or, with no number given, by
                        // its whole track. One that gives no track does not count, as an empty
                        // Track equals no number.
                        named |= problem.Side == static_cast<int>(side) && problem.Track == track &&
                                 (!problem.Sector || problem.Sector == number);
                    }
                    EXPECT_TRUE(named) << what << ": side " << side << " sector " << sector << " is not named";
                }
            }
        }
    }
}

}  // namespace
