// A file's bytes in hexadecimal, 16 a line:
//   00001900  0D 00 0A 0A F1 20 22 48  49 22 0D FF              |..... "HI"..|
// the address of the line's first byte (the load address plus its offset,
// eight upper-case digits, wrapping past FFFFFFFF), the bytes in two groups
// of eight, then the same bytes as characters, '.' for any byte outside
// 0x20 to 0x7E and 0x60 as '£' unless the charset is ASCII.
#pragma once

#include <cstdint>
#include <string>

#include "text/MachineCharacters.h"
#include "views/ByteReader.h"
#include "views/ViewLines.h"

namespace nelkor {

class HexLines final : public ViewLines {
public:
    // Shows source, which must outlive the view, one line a piece; no bytes
    // give no lines.
    HexLines(const ByteSource& source, std::uint32_t loadAddress, Charset charset)
        : reader_(source), loadAddress_(loadAddress), charset_(charset) {}

    bool Next(std::string& out) override;
    std::uint64_t Position() const override { return reader_.Position(); }
    std::unique_ptr<ViewLines> Clone() const override { return std::make_unique<HexLines>(*this); }

private:
    ByteReader reader_;
    std::uint32_t loadAddress_;
    Charset charset_;
};

}  // namespace nelkor
