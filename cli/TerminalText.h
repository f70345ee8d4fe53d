// Disk names may hold any character from 0x01 to 0x7F, escape sequences and
// line feeds included. Written to a terminal as they stand, such a name
// could move the cursor, rewrite the screen, retitle the window or forge
// lines of its own, so each text is made safe where it is formatted, for
// the stream it is written to: on a terminal a name shows every control
// character as '?' and its other bytes in the machine's characters (0x60 as
// '£', or '`' with --charset ascii), and a message shows every control
// character as '?'. Output to a pipe or a file stays byte for byte as read.
//
// Whether a stream is a terminal is its own formatting state (as std::hex
// is), set once where the program starts; a stream not marked is written
// exactly.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "text/MachineCharacters.h"

namespace nelkor::cli {

// The charset that --charset names: "machine", "mode7" or "ascii".
std::optional<Charset> CharsetNamed(std::string_view name);

// Marks stream as writing to a terminal, whose names are shown in charset.
void MarkAsTerminal(std::ostream& stream, Charset charset);
bool WritesToTerminal(std::ostream& stream);

// A name or title from a disk as it is written to stream.
std::string ShownName(std::ostream& stream, std::string_view name);
// Any other text, such as a message that quotes a name or a path that was
// typed, as it is written to stream.
std::string ShownMessage(std::ostream& stream, std::string_view text);

}  // namespace nelkor::cli
