#include "views/BasicTokens.h"

#include <array>

namespace nelkor {
namespace {

// Indexed by token - 0x80. PTR, PAGE, TIME, LOMEM and HIMEM have two tokens
// each: 0x8F to 0x93 where they are read (X=PAGE), 0xCF to 0xD3 where they
// are assigned at the start of a statement (PAGE=X). 0xCE is EDIT in
// version IV and unused in version II.
constexpr std::array<std::string_view, 128> Keywords = {
    "AND",     "DIV",    "EOR",    "MOD",      "OR",     "ERROR",   "LINE",    "OFF",      // 0x80
    "STEP",    "SPC",    "TAB(",   "ELSE",     "THEN",   "",        "OPENIN",  "PTR",      // 0x88
    "PAGE",    "TIME",   "LOMEM",  "HIMEM",    "ABS",    "ACS",     "ADVAL",   "ASC",      // 0x90
    "ASN",     "ATN",    "BGET",   "COS",      "COUNT",  "DEG",     "ERL",     "ERR",      // 0x98
    "EVAL",    "EXP",    "EXT",    "FALSE",    "FN",     "GET",     "INKEY",   "INSTR(",   // 0xA0
    "INT",     "LEN",    "LN",     "LOG",      "NOT",    "OPENUP",  "OPENOUT", "PI",       // 0xA8
    "POINT(",  "POS",    "RAD",    "RND",      "SGN",    "SIN",     "SQR",     "TAN",      // 0xB0
    "TO",      "TRUE",   "USR",    "VAL",      "VPOS",   "CHR$",    "GET$",    "INKEY$",   // 0xB8
    "LEFT$(",  "MID$(",  "RIGHT$(", "STR$",    "STRING$(", "EOF",   "AUTO",    "DELETE",   // 0xC0
    "LOAD",    "LIST",   "NEW",    "OLD",      "RENUMBER", "SAVE",  "EDIT",    "PTR",      // 0xC8
    "PAGE",    "TIME",   "LOMEM",  "HIMEM",    "SOUND",  "BPUT",    "CALL",    "CHAIN",    // 0xD0
    "CLEAR",   "CLOSE",  "CLG",    "CLS",      "DATA",   "DEF",     "DIM",     "DRAW",     // 0xD8
    "END",     "ENDPROC", "ENVELOPE", "FOR",   "GOSUB",  "GOTO",    "GCOL",    "IF",       // 0xE0
    "INPUT",   "LET",    "LOCAL",  "MODE",     "MOVE",   "NEXT",    "ON",      "VDU",      // 0xE8
    "PLOT",    "PRINT",  "PROC",   "READ",     "REM",    "REPEAT",  "REPORT",  "RESTORE",  // 0xF0
    "RETURN",  "RUN",    "STOP",   "COLOUR",   "TRACE",  "UNTIL",   "WIDTH",   "OSCLI",    // 0xF8
};

}  // namespace

std::string_view BasicKeyword(std::uint8_t token) {
    return token < 0x80 ? std::string_view{} : Keywords[token - 0x80];
}

std::uint16_t DecodeLineNumber(std::uint8_t packed, std::uint8_t low, std::uint8_t high) {
    const unsigned lowByte = ((packed << 2) & 0xC0) ^ low;
    const unsigned highByte = ((packed << 4) & 0xC0) ^ high;
    return static_cast<std::uint16_t>(((highByte & 0xFF) << 8) | (lowByte & 0xFF));
}

}  // namespace nelkor
