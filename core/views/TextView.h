// A file's bytes as lines of text. A carriage return, a line feed, or a
// carriage return followed by a line feed ends a line; every other byte
// outside 0x20 to 0x7E, and '|', is shown in its `|` form (VisibleBytes.h):
// a tab as |I, 0x7F as |?, 0x8D as |!|M. The rest is shown in the charset
// asked for: the machine's (0x60 as '£'), plain ASCII, or MODE 7's, where
// each line is drawn as a MODE 7 row shows it (bytes 0x80 to 0xFF as its
// control codes and characters, mosaics after a graphics code, '|' as '‖')
// and only control bytes below 0x20 and 0x7F take `|` forms.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "text/MachineCharacters.h"
#include "views/ByteReader.h"
#include "views/ViewLines.h"

namespace nelkor {

class TextLines final : public ViewLines {
public:
    // Shows source, which must outlive the view. Each line ends with '\n';
    // a last line without a line end gets one too.
    TextLines(const ByteSource& source, Charset charset) : reader_(source), charset_(charset) {}

    bool Next(std::string& out) override;
    std::uint64_t Position() const override { return reader_.Position(); }
    std::unique_ptr<ViewLines> Clone() const override { return std::make_unique<TextLines>(*this); }

private:
    ByteReader reader_;
    Charset charset_;
    TeletextRow row_;
};

// How many of a file's first bytes tell whether it reads as text, so that
// telling takes a moment whatever the file's size.
constexpr std::uint64_t PrintableSample = 1024 * 1024;

// Whether the bytes read as text: at least nine in ten of them (of the
// first PrintableSample) are 0x20 to 0x7E, carriage returns, line feeds or
// tabs. Holds for no bytes at all.
bool MostlyPrintable(const ByteSource& source);

}  // namespace nelkor
