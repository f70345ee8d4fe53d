// The one-line .inf file that goes beside a file taken off a disk, in the
// form that other tools for these disks read and write:
//   NAME LOAD EXEC LENGTH ACCESS CRC=XXXX
//   $.LOADER FFFF1900 FFFF8023 00012345 08 CRC=1A2B
// - the addresses and the length as eight upper-case hexadecimal digits;
// - ACCESS as two hexadecimal digits of the attribute byte: R 0x01, W 0x02,
//   E 0x04, L 0x08 (a locked DFS file is 08, an unlocked one 00);
// - CRC= the CRC-16/XMODEM of the file's bytes (Crc16.h), four digits;
// - a name holding a byte outside 0x21 to 0x7E, a '"' or a '%' is written
//   between double quotes, each such byte as %XX: "MY%20FILE".
// A name not between quotes is read as it stands, up to the first space.
// Older lines are read too: NAME LOAD EXEC [LENGTH] [L], with addresses of
// any width up to eight digits.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/Catalogue.h"
#include "model/Result.h"

namespace nelkor {

// The attribute bits of ACCESS.
constexpr std::uint8_t InfReadable = 0x01;
constexpr std::uint8_t InfWritable = 0x02;
constexpr std::uint8_t InfExecuteOnly = 0x04;
constexpr std::uint8_t InfLocked = 0x08;

// What a line says of its file.
struct InfRecord {
    std::string Name;
    std::uint32_t LoadAddress = 0;
    std::uint32_t ExecAddress = 0;
    std::optional<std::uint32_t> Length;  // absent from older lines
    std::uint8_t Access = 0;
    std::optional<std::uint16_t> Crc;     // absent from older lines

    bool operator==(const InfRecord&) const = default;
};

// The ACCESS byte of an entry's attribute letters R, W, E and L; D, which
// no file carries, adds nothing.
std::uint8_t InfAccess(std::string_view attributes);

// A DFS address as .inf files hold it: one of the I/O processor (0xFF0000
// to 0xFFFFFF, the upper part the catalogue marks) sign-extended to
// 0xFFFF0000 upwards, any other unchanged.
std::uint32_t DfsInfAddress(std::uint32_t address);

// The suffix of the .inf file beside a file: "NAME.inf".
constexpr std::string_view InfSuffix = ".inf";

// How a disk's format writes an entry's addresses in its .inf line:
// DfsInfAddress, or StoredInfAddress for addresses written as stored.
using InfAddressRule = std::uint32_t (*)(std::uint32_t address);
std::uint32_t StoredInfAddress(std::uint32_t address);

// The line, ended by '\n', for an entry whose bytes are data: the entry's
// name without its trailing spaces, its addresses as the rule writes them,
// ACCESS of its attribute letters, and the length and CRC of data.
std::string FormatInfLine(const CatalogueEntry& entry, InfAddressRule addresses, std::span<const std::uint8_t> data);
// The same for the entry's Length bytes, whose CRC (Crc16.h) is crc: for
// bytes taken on their way out rather than held.
std::string FormatInfLine(const CatalogueEntry& entry, InfAddressRule addresses, std::uint16_t crc);

// Reads the first line of text in either form. After the addresses: a
// hexadecimal LENGTH, then a hexadecimal ACCESS byte; "L" or "Locked" (any
// case) for the lock; "CRC=" with up to four digits; other KEY=VALUE fields
// are passed over. An address of at most six digits from FF0000 up is the
// I/O processor's, as older lines write it, and reads as FFFF0000 upwards.
// The record, or why the line cannot be read.
Result<InfRecord> ReadInfLine(std::string_view text);

// Done when data is the file that record describes; else why not (its
// length, then its CRC, where the record has them).
Result<void> MatchesInfRecord(const InfRecord& record, std::span<const std::uint8_t> data);

}  // namespace nelkor
