// nelkor-disk show IMAGE PATH [--as auto|basic|text|hex|picture] [--dialect D]
// [--bytes] [--listo N] [--line-refs] [--variables] [--charset C]
// [--mode N] [-o FILE] [--force] [--drive 0|2] [--layout L]: one file of a
// disk shown as a BASIC listing, text or hex, or a program's
// cross-references, or drawn as the screen it was saved from, a PNG file.
//
// Standard output holds the view alone, written as it is made, so that its
// first line comes at once and its memory stays small whatever the file's
// size. When the kind is left to the program (auto), standard error says
// which one it picked, one line: "nelkor-disk: IMAGE: PATH: shown as text"
// (or hex, or "BASIC II (why)", or "drawn as a MODE 7 picture (why)"). A
// picture goes to the file -o names (replaced only with --force), or with
// -o - to standard output, never to a terminal unasked: a screen that auto
// picks without -o is shown in words, and standard error says how to draw
// it. A file whose data runs past the end of the image is shown as far as
// the image holds it, and a line on standard error says so; the exit
// status is then 1, as it is when --bytes, --line-refs or --variables meet
// a damaged program (said on standard error).
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "DiskOptions.h"
#include "text/MachineCharacters.h"
#include "views/BasicTokens.h"
#include "views/EntryView.h"

namespace nelkor::cli {

struct ShowRequest {
    DiskOptions Disk;
    std::string Path;                    // a drive in it (":2.$.LOADER") wins over --drive
    std::optional<ViewKind> As;          // none: the kind that suits the bytes
    std::optional<BasicDialect> Dialect;  // none: recognised by content
    bool Bytes = false;                  // the machine's own LIST output, or a text's own bytes
    unsigned Listo = 0;
    bool LineReferences = false;
    bool Variables = false;
    Charset Characters = Charset::Machine;
    std::optional<int> Mode;            // a picture's mode, 0 to 7; none: told by the entry
    std::optional<std::string> Output;  // where a picture goes; "-" for standard output
    bool Force = false;                 // replace an existing Output
};

// The kind that --as names: "basic", "text", "hex" or "picture"; none for
// "auto".
std::optional<ViewKind> ViewKindNamed(std::string_view name);

int RunShow(const ShowRequest& request, std::ostream& out, std::ostream& err);

}  // namespace nelkor::cli
