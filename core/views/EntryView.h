// An entry's bytes shown as a BASIC listing, text or hexadecimal, or drawn
// as the screen they were saved from, and the choice of the kind that suits
// them. Every view in words is made a piece at a time (ViewLines.h) from
// the bytes where they are kept; a picture is drawn by ScreenPicture.h.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "containers/ByteSource.h"
#include "text/MachineCharacters.h"
#include "views/BasicListing.h"
#include "views/BasicTokens.h"
#include "views/ScreenPicture.h"
#include "views/ViewLines.h"

namespace nelkor {

enum class ViewKind { Basic, Text, Hex, Picture };

// "BASIC", "text", "hex" or "picture".
std::string_view ViewKindName(ViewKind kind);

// The dialect a program is in, recognised by its content: the line format
// whose chain of lines ends on its own end marker (the 6502 one when both
// do), then, for the 6502 format, BASIC V when a keyword of BASIC V's own
// is used outside strings, REM and DATA, else BASIC II, the most common of
// the versions that list such a program alike but for a word or two.
struct DialectChoice {
    BasicDialect Dialect = BasicDialect::Basic2;
    bool Whole = false;  // a sound program in that dialect's line format
    std::string Reason;  // why that dialect, for a person
};
DialectChoice RecogniseDialect(const ByteSource& source);

struct ViewChoice {
    ViewKind Kind = ViewKind::Hex;
    DialectChoice Basic;  // for a BASIC view
    ScreenMode Screen;    // for a picture
    // What was picked and why: "BASIC V: ...", "text", "hex", "a MODE 7
    // picture (loads at &7C00, 1,000 bytes)".
    std::string Said() const;
};

// Whether ChooseView may pick a picture: not where a picture cannot be
// shown (a terminal), which is given the view in words instead.
enum class Pictures { Considered, Passed };

// The kind that suits the bytes of an entry loaded at loadAddress, the
// first of the candidates in order that fits: a picture when its load
// address and length (which the bytes held fall short of when the image
// ends first; none: as many as there are) say screen memory (ScreenModeOf),
// where no program or text lies; BASIC when the bytes are a whole,
// non-empty program; text when they are mostly printable (or none); else
// hex. Reads the bytes through once or twice, holding none of them.
ViewChoice ChooseView(const ByteSource& source, std::uint32_t loadAddress,
                      std::optional<std::uint64_t> length = std::nullopt,
                      Pictures pictures = Pictures::Considered);

struct ViewOptions {
    Charset Characters = Charset::Machine;
    std::optional<BasicDialect> Dialect;  // none: recognised (RecogniseDialect)
    ListingForm Form = ListingForm::Readable;
    unsigned Listo = 0;
};

// The view in words of kind over source, which must outlive it; the load
// address numbers the hex lines. A picture has no words: its kind gives
// the hex lines.
std::unique_ptr<ViewLines> MakeView(ViewKind kind, const ByteSource& source, std::uint32_t loadAddress,
                                    const ViewOptions& options);

// The whole of a view, for bytes known to be few.
std::string WholeView(ViewLines& view);

}  // namespace nelkor
