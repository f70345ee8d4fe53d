/*
 * Turns token bytes into keyword text for six BASIC dialects, and unpacks encoded line numbers.
 * One full table holds BASIC II's words; each other dialect has a short list of the bytes that
 * differ, which is searched first. BASIC V's two-byte keywords sit in tables of their own: a
 * caller asks IsPrefixToken, then gives the prefix and the byte after it to PrefixedKeyword. The
 * data is all constant, so the functions share no changing state and the text they return stays
 * valid for the whole run.
 */
#include "views/BasicTokens.h"

#include <algorithm>
#include <array>
#include <span>

namespace nelkor {
namespace {

// BASIC II, indexed by token - 0x80. PTR, PAGE, TIME, LOMEM and HIMEM have
// two tokens each: 0x8F to 0x93 where they are read (X=PAGE), 0xCF to 0xD3
// where they are assigned at the start of a statement (PAGE=X).
constexpr std::array<std::string_view, 128> Basic2Keywords = {
    "AND",     "DIV",    "EOR",    "MOD",      "OR",     "ERROR",   "LINE",    "OFF",      // 0x80
    "STEP",    "SPC",    "TAB(",   "ELSE",     "THEN",   "",        "OPENIN",  "PTR",      // 0x88
    "PAGE",    "TIME",   "LOMEM",  "HIMEM",    "ABS",    "ACS",     "ADVAL",   "ASC",      // 0x90
    "ASN",     "ATN",    "BGET",   "COS",      "COUNT",  "DEG",     "ERL",     "ERR",      // 0x98
    "EVAL",    "EXP",    "EXT",    "FALSE",    "FN",     "GET",     "INKEY",   "INSTR(",   // 0xA0
    "INT",     "LEN",    "LN",     "LOG",      "NOT",    "OPENUP",  "OPENOUT", "PI",       // 0xA8
    "POINT(",  "POS",    "RAD",    "RND",      "SGN",    "SIN",     "SQR",     "TAN",      // 0xB0
    "TO",      "TRUE",   "USR",    "VAL",      "VPOS",   "CHR$",    "GET$",    "INKEY$",   // 0xB8
    "LEFT$(",  "MID$(",  "RIGHT$(", "STR$",    "STRING$(", "EOF",   "AUTO",    "DELETE",   // 0xC0
    "LOAD",    "LIST",   "NEW",    "OLD",      "RENUMBER", "SAVE",  "",        "PTR",      // 0xC8
    "PAGE",    "TIME",   "LOMEM",  "HIMEM",    "SOUND",  "BPUT",    "CALL",    "CHAIN",    // 0xD0
    "CLEAR",   "CLOSE",  "CLG",    "CLS",      "DATA",   "DEF",     "DIM",     "DRAW",     // 0xD8
    "END",     "ENDPROC", "ENVELOPE", "FOR",   "GOSUB",  "GOTO",    "GCOL",    "IF",       // 0xE0
    "INPUT",   "LET",    "LOCAL",  "MODE",     "MOVE",   "NEXT",    "ON",      "VDU",      // 0xE8
    "PLOT",    "PRINT",  "PROC",   "READ",     "REM",    "REPEAT",  "REPORT",  "RESTORE",  // 0xF0
    "RETURN",  "RUN",    "STOP",   "COLOUR",   "TRACE",  "UNTIL",   "WIDTH",   "OSCLI",    // 0xF8
};

// One byte whose keyword is not BASIC II's. An empty Keyword takes the word away: the lookup stops
// at it and does not fall back to the table.
struct Difference {
    std::uint8_t Token;
    std::string_view Keyword;
};

constexpr Difference Basic1Differences[] = {{0x8E, ""}, {0xAD, "OPENIN"}, {0xFF, ""}};
constexpr Difference Basic3Differences[] = {{0xFB, "COLOR"}};
constexpr Difference Basic4Differences[] = {{0xCE, "EDIT"}};
// The entry for 0x7F must stay: that byte lies below the start of Basic2Keywords, and finding it
// here is what keeps BasicKeyword from indexing the table at -1. The empty entries hide AUTO,
// DELETE and LOAD, whose bytes are prefixes in BASIC V.
constexpr Difference Basic5Differences[] = {{0x7F, "OTHERWISE"}, {0xC9, "WHEN"},  {0xCA, "OF"},
                                            {0xCB, "ENDCASE"},   {0xCC, "ELSE"},  {0xCD, "ENDIF"},
                                            {0xCE, "ENDWHILE"},  {0xC6, ""},      {0xC7, ""},
                                            {0xC8, ""}};
constexpr Difference Z80Differences[] = {{0xCE, "PUT"}};

// BASIC II gets an empty span, which leaves the table as it stands. The spans point at arrays of
// static lifetime, so they do not dangle.
std::span<const Difference> DifferencesOf(BasicDialect dialect) {
    switch (dialect) {
        case BasicDialect::Basic1:
            return Basic1Differences;
        case BasicDialect::Basic3:
            return Basic3Differences;
        case BasicDialect::Basic4:
            return Basic4Differences;
        case BasicDialect::Basic5:
            return Basic5Differences;
        case BasicDialect::Z80:
            return Z80Differences;
        case BasicDialect::Basic2:
            break;
    }
    return {};
}

// BASIC V's two-byte keywords: the prefix, the first second byte (0x8E),
// and the keywords from there on.
struct PrefixTable {
    std::uint8_t Prefix;
    std::span<const std::string_view> Keywords;
};

constexpr std::string_view C6Keywords[] = {"SUM", "BEAT"};
constexpr std::string_view C7Keywords[] = {"APPEND", "AUTO",     "CRUNCH",   "DELETE", "EDIT",   "HELP",
                                           "LIST",   "LOAD",     "LVAR",     "NEW",    "OLD",    "RENUMBER",
                                           "SAVE",   "TEXTLOAD", "TEXTSAVE", "TWIN",   "TWINO",  "INSTALL"};
constexpr std::string_view C8Keywords[] = {"CASE",    "CIRCLE", "FILL",  "ORIGIN", "POINT",  "RECTANGLE", "SWAP",
                                           "WHILE",   "WAIT",   "MOUSE", "QUIT",   "SYS",    "INSTALL",   "LIBRARY",
                                           "TINT",    "ELLIPSE", "BEATS", "TEMPO", "VOICES", "VOICE",     "STEREO",
                                           "OVERLAY", "MANDEL", "PRIVATE", "EXIT"};
// Second bytes count from here in all three prefix tables, so the order of the words in each array
// is their encoding: WHILE is at index 7 of C8Keywords, hence 0xC8 0x95.
constexpr std::uint8_t FirstSecondByte = 0x8E;
constexpr PrefixTable PrefixTables[] = {{0xC6, C6Keywords}, {0xC7, C7Keywords}, {0xC8, C8Keywords}};

}  // namespace

std::string_view DialectName(BasicDialect dialect) {
    switch (dialect) {
        case BasicDialect::Basic1:
            return "BASIC I";
        case BasicDialect::Basic2:
            return "BASIC II";
        case BasicDialect::Basic3:
            return "BASIC III";
        case BasicDialect::Basic4:
            return "BASIC IV";
        case BasicDialect::Basic5:
            return "BASIC V";
        case BasicDialect::Z80:
            break;
    }
    return "Z80/x86 BASIC";
}

// The match is exact, case included: "z80" is found, "Z80" gives nullopt.
std::optional<BasicDialect> DialectNamed(std::string_view name) {
    constexpr std::pair<std::string_view, BasicDialect> names[] = {
        {"1", BasicDialect::Basic1}, {"2", BasicDialect::Basic2}, {"3", BasicDialect::Basic3},
        {"4", BasicDialect::Basic4}, {"5", BasicDialect::Basic5}, {"z80", BasicDialect::Z80},
    };
    for (const auto& [typed, dialect] : names) {
        if (typed == name) return dialect;
    }
    return std::nullopt;
}

bool IsToken(BasicDialect dialect, std::uint8_t byte) {
    return byte >= 0x80 || (byte == OtherwiseToken && dialect == BasicDialect::Basic5);
}

// The dialect has to be asked because these bytes are whole keywords elsewhere: 0xC6 is AUTO in
// BASIC II.
bool IsPrefixToken(BasicDialect dialect, std::uint8_t token) {
    return dialect == BasicDialect::Basic5 && token >= 0xC6 && token <= 0xC8;
}

std::string_view BasicKeyword(BasicDialect dialect, std::uint8_t token) {
    // Stops bytes below 0x80, which would index before the start of the table.
    if (!IsToken(dialect, token)) return {};
    const std::span<const Difference> differences = DifferencesOf(dialect);
    const auto different = std::find_if(differences.begin(), differences.end(),
                                        [token](const Difference& difference) { return difference.Token == token; });
    if (different != differences.end()) return different->Keyword;
    return Basic2Keywords[token - 0x80];
}

// 0xC6 0x8F gives index 1, BEAT; 0xC6 0x90 gives index 2, past the end of that table, and so an
// empty keyword. A second byte below 0x8E, or a prefix without a table, also comes out empty.
std::string_view PrefixedKeyword(std::uint8_t prefix, std::uint8_t second) {
    for (const PrefixTable& table : PrefixTables) {
        if (table.Prefix != prefix || second < FirstSecondByte) continue;
        const std::size_t index = second - FirstSecondByte;
        return index < table.Keywords.size() ? table.Keywords[index] : std::string_view{};
    }
    return {};
}

// Shifting the packed byte brings each pair of top bits to bits 7 and 6, and the XOR also cancels
// the 0x40 carried by the low and high bytes. For 0x64 0x68 0x43: 0x64 << 2 masked is 0x80, XOR
// 0x68 is 0xE8; 0x64 << 4 masked is 0x40, XOR 0x43 is 0x03; the line is 0x03E8, 1000.
std::uint16_t DecodeLineNumber(std::uint8_t packed, std::uint8_t low, std::uint8_t high) {
    const unsigned lowByte = ((packed << 2) & 0xC0) ^ low;
    const unsigned highByte = ((packed << 4) & 0xC0) ^ high;
    return static_cast<std::uint16_t>(((highByte & 0xFF) << 8) | (lowByte & 0xFF));
}

}  // namespace nelkor
