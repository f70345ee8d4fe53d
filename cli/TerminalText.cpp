/*
 * Keeps the terminal mark and charset in one integer slot of the stream itself, which the
 * formatting functions read at each call.
 */
#include "TerminalText.h"

#include "text/ShownText.h"

namespace nelkor::cli {
namespace {

// The stream's word: 0 when it is not a terminal, else 1 + its charset.
int TerminalWord() {
    // Static, because each xalloc call returns a new index and a mark set under an earlier one
    // would not be found.
    static const int index = std::ios_base::xalloc();
    return index;
}

}  // namespace

std::optional<Charset> CharsetNamed(std::string_view name) {
    if (name == "machine") return Charset::Machine;
    if (name == "mode7") return Charset::Mode7;
    if (name == "ascii") return Charset::Ascii;
    return std::nullopt;
}

void MarkAsTerminal(std::ostream& stream, Charset charset) {
    // The added 1 keeps a charset numbered 0 apart from the 0 of an unmarked stream; ShownName
    // subtracts it again.
    stream.iword(TerminalWord()) = 1 + static_cast<long>(charset);
}

bool WritesToTerminal(std::ostream& stream) { return stream.iword(TerminalWord()) != 0; }

std::string ShownName(std::ostream& stream, std::string_view name) {
    const long word = stream.iword(TerminalWord());
    if (word == 0) return std::string(name);
    return TerminalSafe(ShownText(name, static_cast<Charset>(word - 1)));
}

std::string ShownMessage(std::ostream& stream, std::string_view text) {
    return WritesToTerminal(stream) ? TerminalSafe(text) : std::string(text);
}

}  // namespace nelkor::cli
