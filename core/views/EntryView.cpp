/*
 * Decides how an entry's bytes are best shown and builds the view for it. ChooseView tries a fixed
 * list of candidates and records in a ViewChoice what the first fitting one found; the BASIC
 * candidate rests on RecogniseDialect, which walks the program's lines in both line formats.
 * MakeView then builds a view of a given kind, and works out the dialect itself when the options
 * name none.
 */
#include "views/EntryView.h"

#include "views/BasicLine.h"
#include "views/HexView.h"
#include "views/ProgramLines.h"
#include "views/TextView.h"

namespace nelkor {
namespace {

// Whether a program's lines in format run soundly to its end marker.
bool WholeIn(const ByteSource& source, LineFormat format) {
    ProgramLines lines(source, format);
    // Each sound line leads to the next, so the first step that is not a line settles it: the end
    // marker means whole, anything else a fault.
    while (true) {
        const ProgramStep step = lines.Next();
        if (step.What != ProgramStep::Kind::Line) return step.What == ProgramStep::Kind::End;
    }
}

// BASIC V's keywords that the 6502 BASICs have not, or hold only as
// commands no program uses: OTHERWISE, WHEN, OF, ENDCASE, ELSE (of a
// multi-line IF), ENDWHILE, and every two-byte keyword. 0xCD (ENDIF) is
// also SAVE, which programs may use.
bool OnlyInBasic5(const LineItem& item) {
    if (item.What != LineItem::Kind::Keyword) return false;
    // A second byte is present only for a two-byte keyword, and the 6502 versions before BASIC V
    // have none.
    if (item.Second != 0) return true;
    switch (item.Byte) {
        case OtherwiseToken:
        case 0xC9:
        case 0xCA:
        case 0xCB:
        case 0xCC:
        case 0xCE:
            return true;
        default:
            return false;
    }
}

// The first keyword of BASIC V's own in a sound 6502 program: "ENDIF in
// line 30", or nothing.
std::string Basic5Evidence(const ByteSource& source) {
    ProgramLines lines(source, LineFormat::Basic6502);
    for (ProgramStep step = lines.Next(); step.What == ProgramStep::Kind::Line; step = lines.Next()) {
        std::string found;
        DecodeLine(step.Text(), step.Number, BasicDialect::Basic5, TokensAfterRem::AsTyped, [&](const LineItem& item) {
            if (found.empty() && OnlyInBasic5(item)) {
                found = std::string(item.Word) + " in line " + std::to_string(step.Number);
            }
        });
        if (!found.empty()) return found;
    }
    return {};
}

// What ChooseView knows of an entry besides its bytes.
struct EntryPlace {
    // Length may be more than the source holds, so it must not be used to bound reads.
    std::uint32_t LoadAddress;
    std::uint64_t Length;
};

// The candidates for ChooseView, in the order they are tried; a kind of
// view that can be told by its bytes joins here.
struct Candidate {
    // Fits may write its findings into choice, and FitsBasic does so even when it answers false;
    // Kind is what tells which findings count.
    ViewKind Kind;
    bool (*Fits)(const ByteSource& source, EntryPlace place, ViewChoice& choice);
};

bool FitsPicture(const ByteSource& /*source*/, EntryPlace place, ViewChoice& choice) {
    const std::optional<ScreenMode> screen = ScreenModeOf(place.LoadAddress, place.Length);
    if (screen) choice.Screen = *screen;
    return screen.has_value();
}

bool FitsBasic(const ByteSource& source, EntryPlace /*place*/, ViewChoice& choice) {
    // RecogniseDialect calls an empty source a whole program, so without this test every empty
    // entry would be shown as BASIC.
    if (source.Size() == 0) return false;
    choice.Basic = RecogniseDialect(source);
    return choice.Basic.Whole;
}

bool FitsText(const ByteSource& source, EntryPlace /*place*/, ViewChoice& /*choice*/) {
    return MostlyPrintable(source);
}

bool FitsAnything(const ByteSource& /*source*/, EntryPlace /*place*/, ViewChoice& /*choice*/) { return true; }

// The order is the priority. Hex fits anything, so it must stay last: a candidate placed after it
// would never be tried.
constexpr Candidate Candidates[] = {
    {ViewKind::Picture, FitsPicture},
    {ViewKind::Basic, FitsBasic},
    {ViewKind::Text, FitsText},
    {ViewKind::Hex, FitsAnything},
};

}  // namespace

std::string_view ViewKindName(ViewKind kind) {
    switch (kind) {
        case ViewKind::Basic:
            return "BASIC";
        case ViewKind::Text:
            return "text";
        case ViewKind::Picture:
            return "picture";
        case ViewKind::Hex:
            break;
    }
    return "hex";
}

// Only the Z80 format fitting gives Z80. When both fit, the 6502 format wins and the reason
// mentions the other. When neither fits, Whole stays false and Dialect stays BASIC II, which
// MakeView still uses if a BASIC view is asked for.
DialectChoice RecogniseDialect(const ByteSource& source) {
    DialectChoice choice;
    if (source.Size() == 0) {
        choice.Whole = true;
        choice.Reason = "no bytes, the empty program";
        return choice;
    }
    const bool fits6502 = WholeIn(source, LineFormat::Basic6502);
    const bool fitsZ80 = WholeIn(source, LineFormat::Z80);
    if (!fits6502 && fitsZ80) {
        choice.Dialect = BasicDialect::Z80;
        choice.Whole = true;
        choice.Reason = "its lines begin with their length, and it ends &00 &FF &FF";
        return choice;
    }
    if (!fits6502) {
        choice.Reason = "neither line format runs to its end marker";
        return choice;
    }
    choice.Whole = true;
    // Looked for only once the 6502 format is known to be sound, as the search ends quietly at a
    // fault just as it does at the end marker.
    const std::string evidence = Basic5Evidence(source);
    if (!evidence.empty()) {
        choice.Dialect = BasicDialect::Basic5;
        choice.Reason = "the 6502 line format, with BASIC V's " + evidence;
    } else {
        choice.Reason = "the 6502 line format, and no keyword of BASIC V; of BASIC I to IV, which list it alike but "
                        "for a word or two, II is the most common";
    }
    if (fitsZ80) choice.Reason += "; it fits the Z80/x86 line format too";
    return choice;
}

std::string ViewChoice::Said() const {
    if (Kind == ViewKind::Picture) return "a MODE " + std::to_string(Screen.Mode) + " picture (" + Screen.Reason + ")";
    if (Kind != ViewKind::Basic) return std::string(ViewKindName(Kind));
    return std::string(DialectName(Basic.Dialect)) + " (" + Basic.Reason + ")";
}

ViewChoice ChooseView(const ByteSource& source, std::uint32_t loadAddress, std::optional<std::uint64_t> length,
                      Pictures pictures) {
    ViewChoice choice;
    // Without a length from the caller, the bytes held stand in for it.
    const EntryPlace place{loadAddress, length.value_or(source.Size())};
    for (const Candidate& candidate : Candidates) {
        if (candidate.Kind == ViewKind::Picture && pictures == Pictures::Passed) continue;
        if (candidate.Fits(source, place, choice)) {
            choice.Kind = candidate.Kind;
            return choice;
        }
    }
    return choice;
}

std::unique_ptr<ViewLines> MakeView(ViewKind kind, const ByteSource& source, std::uint32_t loadAddress,
                                    const ViewOptions& options) {
    switch (kind) {
        case ViewKind::Basic: {
            // A dialect given in the options saves reading the program through to recognise it.
            const BasicDialect dialect = options.Dialect ? *options.Dialect : RecogniseDialect(source).Dialect;
            return std::make_unique<BasicLister>(
                source, ListingOptions{dialect, options.Form, options.Listo, options.Characters});
        }
        case ViewKind::Text:
            return std::make_unique<TextLines>(source, options.Characters);
        case ViewKind::Picture:
        case ViewKind::Hex:
            break;
    }
    return std::make_unique<HexLines>(source, loadAddress, options.Characters);
}

// Relies on Next adding to text rather than replacing it, and collects only from where the view
// now stands.
std::string WholeView(ViewLines& view) {
    std::string text;
    while (view.Next(text)) {
    }
    return text;
}

}  // namespace nelkor
