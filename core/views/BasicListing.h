// A stored BASIC program (ProgramLines.h) listed as the machine's LIST
// prints it: each line number right-aligned in five columns, then the line
// with its keywords spelt out: "   10PRINT \"HELLO\"".
//
// Two forms:
//   Readable: for a person. Control bytes, and bytes with bit 7 set where
//       they are not keywords (inside strings, after REM or DATA, tokens the
//       dialect has no word for), are shown in their `|` forms
//       (VisibleBytes.h); a '|' of the text stays '|'. The other characters
//       are shown in the charset asked for (0x60 as '£' in the machine's);
//       in MODE 7's, each listed line is drawn as a MODE 7 row shows it,
//       strings' control codes and mosaics included. A fault ends the listing
//       with a line "Bad program at offset &1A: why"; bytes after the end
//       marker are counted on a last line.
//   Bytes: exactly the bytes the machine's LIST prints: every byte of a
//       string as it is, a token byte anywhere outside a string expanded
//       (after REM and DATA too, as the machine does), a token the dialect
//       has no word for as its byte, and each line ended by the line feed and
//       carriage return (0x0A 0x0D) that the machine's OSNEWL writes, as a
//       *SPOOL file of the listing holds them. Nothing of ours is added: a
//       fault ends the listing, and Fault() says where.
//
// LISTO (0 to 7), as the machine has it: 1 puts a space after the line
// number; 2 indents the lines inside FOR ... NEXT by two spaces a level, 4
// those inside REPEAT ... UNTIL. A line whose first keyword after its
// leading spaces is NEXT (UNTIL) is put a level out before it is printed;
// each FOR (REPEAT) on a line puts the lines after it a level in; the levels
// never go below 0.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "containers/ByteSource.h"
#include "text/MachineCharacters.h"
#include "views/BasicTokens.h"
#include "views/ProgramLines.h"
#include "views/ViewLines.h"

namespace nelkor {

enum class ListingForm { Readable, Bytes };

struct ListingOptions {
    BasicDialect Dialect = BasicDialect::Basic2;
    ListingForm Form = ListingForm::Readable;
    unsigned Listo = 0;
    Charset Characters = Charset::Machine;
};

// Where a program first goes wrong, as an offset into it.
struct ProgramFault {
    std::uint64_t Offset;
    std::string Why;
};

class BasicLister final : public ViewLines {
public:
    // Lists source, which must outlive the lister.
    BasicLister(const ByteSource& source, ListingOptions options);

    bool Next(std::string& out) override;
    std::uint64_t Position() const override { return lines_.Position(); }
    std::unique_ptr<ViewLines> Clone() const override { return std::make_unique<BasicLister>(*this); }

    // Once the listing is complete: the fault that ended it, if any.
    const std::optional<ProgramFault>& Fault() const { return fault_; }

private:
    void AppendLine(std::string& out, const ProgramStep& line);

    ProgramLines lines_;
    ListingOptions options_;
    unsigned forLevel_ = 0;
    unsigned repeatLevel_ = 0;
    bool done_ = false;
    std::optional<ProgramFault> fault_;
};

struct BasicListing {
    std::string Text;
    // The bytes parse as a whole program: every line sound, up to the end
    // marker (no bytes at all are the empty program).
    bool Whole = false;
};

// The whole listing of a program held in memory. Reads no byte outside it.
BasicListing ListBasic(std::span<const std::uint8_t> program, ListingOptions options = {});

}  // namespace nelkor
