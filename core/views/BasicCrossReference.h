// Cross-references of a stored BASIC program, as tables for a person.
//
// Line references: every line number that a GOTO, GOSUB, RESTORE, THEN,
// ELSE or the like names (the &8D token), in order, each with the lines
// that name it and the keyword that does, and a note where no such line
// exists:
//     "   20  GOTO in 10, 40; GOSUB in 30"
//     "  999  GOTO in 50 (no such line)"
// Variables: every variable, array ("a(") and procedure or function name
// ("PROCdraw", "FNmax") that the program uses, in character order, each
// with the lines that use it:
//     "A%        10, 20"
// Names are read outside strings, REM, DATA, star commands and assembler
// text ([ ... ]); numbers (also &-hexadecimal and with exponents) are not
// names.
#pragma once

#include <optional>
#include <string>

#include "containers/ByteSource.h"
#include "text/MachineCharacters.h"
#include "views/BasicListing.h"
#include "views/BasicTokens.h"

namespace nelkor {

struct CrossReferences {
    std::string LineReferences;  // the table's lines, each ended by '\n'
    std::string Variables;
    std::optional<ProgramFault> Fault;  // the fault that ended the program early
};

// Reads the program in source; names are shown in charset.
CrossReferences CrossReference(const ByteSource& source, BasicDialect dialect, Charset charset);

}  // namespace nelkor
