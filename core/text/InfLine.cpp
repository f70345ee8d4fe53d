/*
 * Writes and reads .inf lines and checks a file against one. Both FormatInfLine forms meet in
 * InfLineOf, which quotes the name and applies the format's address rule. ReadInfLine goes the
 * other way: Split separates name and fields, Address widens short addresses, and a loop sorts the
 * remaining fields by their form. MatchesInfRecord then compares the record with the actual bytes.
 * Nothing is kept between calls, and bad input comes back as a Failure worded for the user.
 */
#include "text/InfLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <vector>

#include "text/Crc16.h"

namespace nelkor {
namespace {

constexpr std::uint32_t IoProcessorPart = 0xFF0000;
constexpr std::uint32_t SignExtension = 0xFF000000;
constexpr std::size_t OlderAddressDigits = 6;

bool NeedsEscape(char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    return byte <= 0x20 || byte >= 0x7F || ch == '"' || ch == '%';
}

std::string QuotedName(std::string_view name) {
    // An empty name is written as "" because otherwise the load address would be read back as the
    // name.
    if (!name.empty() && std::none_of(name.begin(), name.end(), NeedsEscape)) return std::string(name);
    std::string quoted = "\"";
    for (const char ch : name) {
        if (NeedsEscape(ch)) {
            // Room for the percent sign, two digits and the terminating zero.
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(ch));
            quoted += escape;
        } else {
            quoted += ch;
        }
    }
    return quoted + "\"";
}

bool IsSpace(char ch) { return ch == ' ' || ch == '\t'; }

bool SameLetters(std::string_view text, std::string_view word) {
    // The form of std::equal with both ends also compares lengths, so "Lock" does not match
    // "Locked".
    return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    });
}

// A field of one to maxDigits hexadecimal digits, or nothing.
std::optional<std::uint32_t> HexField(std::string_view field, std::size_t maxDigits = 8) {
    if (field.empty() || field.size() > maxDigits) return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value, 16);
    // The whole field must be used up: from_chars stops quietly at the first character that is no
    // digit, so "19G0" would otherwise read as 0x19, and "0x19" as 0.
    if (error != std::errc{} || end != field.data() + field.size()) return std::nullopt;
    return value;
}

std::optional<std::uint32_t> Address(std::string_view field) {
    const std::optional<std::uint32_t> value = HexField(field);
    // The width decides as well as the value: "FF1900" reads as 0xFFFF1900, while "00FF1900" has
    // eight digits and stays 0x00FF1900.
    if (value && field.size() <= OlderAddressDigits && *value >= IoProcessorPart) return *value | SignExtension;
    return value;
}

Failure Refused(std::string why) { return {std::move(why)}; }

// The line split into the name, undone from its quoted form, and the fields
// after it.
struct SplitLine {
    std::string Name;
    // Views into the line given to Split, valid only as long as that text is.
    std::vector<std::string_view> Fields;
};

// The line split, or why it cannot be.
Result<SplitLine> Split(std::string_view line) {
    SplitLine split;
    std::size_t pos = 0;
    while (pos < line.size() && IsSpace(line[pos])) ++pos;
    if (pos < line.size() && line[pos] == '"') {
        // The first quote found always closes the name, as a quote inside it is written %22.
        const std::size_t close = line.find('"', pos + 1);
        if (close == std::string_view::npos) return Refused("the quoted name has no closing quote");
        for (std::size_t i = pos + 1; i < close; ++i) {
            if (line[i] != '%') {
                split.Name += line[i];
                continue;
            }
            // Both digits must lie before the closing quote, so "A%2" in quotes is refused rather
            // than taking the quote as a digit.
            const std::optional<std::uint32_t> byte = i + 2 < close ? HexField(line.substr(i + 1, 2), 2) : std::nullopt;
            if (!byte) return Refused("a % in the quoted name is not followed by two hexadecimal digits");
            split.Name += static_cast<char>(*byte);
            i += 2;
        }
        pos = close + 1;
        // Catches a field run on to the name, as in "A"1900, which would otherwise pass as the
        // load address.
        if (pos < line.size() && !IsSpace(line[pos])) return Refused("the quoted name is not followed by a space");
    } else {
        // find_first_of gives npos when the name runs to the end of the line; the minimum turns
        // that into the line's length.
        const std::size_t end = std::min(line.size(), line.find_first_of(" \t", pos));
        split.Name = std::string(line.substr(pos, end - pos));
        pos = end;
    }
    while (pos < line.size()) {
        while (pos < line.size() && IsSpace(line[pos])) ++pos;
        const std::size_t end = std::min(line.size(), line.find_first_of(" \t", pos));
        // Trailing spaces leave end equal to pos, and no empty field is added for them.
        if (end > pos) split.Fields.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return split;
}

}  // namespace

// Bits are combined with OR, so order and repeats do not matter: "LR" and "RLR" both give 0x09.
std::uint8_t InfAccess(std::string_view attributes) {
    std::uint8_t access = 0;
    for (const char letter : attributes) {
        switch (letter) {
            case 'R': access |= InfReadable; break;
            case 'W': access |= InfWritable; break;
            case 'E': access |= InfExecuteOnly; break;
            case 'L': access |= InfLocked; break;
            default: break;
        }
    }
    return access;
}

std::uint32_t DfsInfAddress(std::uint32_t address) {
    // All eight bits of the mask must be set: 0xFF1900 becomes 0xFFFF1900, but 0x031900 stays as
    // it is.
    return (address & IoProcessorPart) == IoProcessorPart ? address | SignExtension : address;
}

std::uint32_t StoredInfAddress(std::uint32_t address) { return address; }

namespace {

// The line of entry for data of this length and CRC.
std::string InfLineOf(const CatalogueEntry& entry, InfAddressRule addresses, std::uint64_t length, std::uint16_t crc) {
    // The fields take 40 characters with the line end, and one more for the terminating zero.
    char fields[64];
    std::snprintf(fields, sizeof fields, " %08X %08X %08X %02X CRC=%04X\n",
                  static_cast<unsigned>(addresses(entry.LoadAddress)), static_cast<unsigned>(addresses(entry.ExecAddress)),
                  static_cast<unsigned>(length), unsigned{InfAccess(entry.Attributes)}, unsigned{crc});
    return QuotedName(PathPart(entry.Name)) + fields;
}

}  // namespace

std::string FormatInfLine(const CatalogueEntry& entry, InfAddressRule addresses, std::span<const std::uint8_t> data) {
    // The length written is that of data, whatever entry.Length says.
    return InfLineOf(entry, addresses, data.size(), Crc16Xmodem(data));
}

std::string FormatInfLine(const CatalogueEntry& entry, InfAddressRule addresses, std::uint16_t crc) {
    // No bytes are at hand here, so entry.Length is written as it is and crc must cover exactly
    // that many bytes.
    return InfLineOf(entry, addresses, entry.Length, crc);
}

Result<InfRecord> ReadInfLine(std::string_view text) {
    const std::string_view line = text.substr(0, std::min(text.size(), text.find_first_of("\r\n")));
    // Without this test a blank line would be refused for lacking addresses, which says less about
    // what is wrong.
    if (line.find_first_not_of(" \t") == std::string_view::npos) return Refused("the line is empty");
    Result<SplitLine> splitting = Split(line);
    if (!splitting) return splitting.Why();
    SplitLine& split = *splitting;
    if (split.Fields.size() < 2) return Refused("the line has no load and execution addresses");

    InfRecord record;
    // Moving the name out leaves the fields usable, since they view text and not split.
    record.Name = std::move(split.Name);
    const std::optional<std::uint32_t> load = Address(split.Fields[0]);
    const std::optional<std::uint32_t> exec = Address(split.Fields[1]);
    if (!load) return Refused("the load address \"" + std::string(split.Fields[0]) + "\" is not hexadecimal");
    if (!exec) return Refused("the execution address \"" + std::string(split.Fields[1]) + "\" is not hexadecimal");
    record.LoadAddress = *load;
    record.ExecAddress = *exec;

    // Access itself cannot show whether its byte was read: the byte may be 00, and an earlier "L"
    // may already have set a bit.
    bool accessRead = false;
    for (std::size_t i = 2; i < split.Fields.size(); ++i) {
        const std::string_view field = split.Fields[i];
        const std::size_t equals = field.find('=');
        if (equals != std::string_view::npos) {
            // The key is compared in any case, and a field with another key is skipped whatever
            // its value.
            if (!SameLetters(field.substr(0, equals), "CRC")) continue;
            const std::optional<std::uint32_t> crc = HexField(field.substr(equals + 1), 4);
            if (!crc) return Refused("the CRC \"" + std::string(field) + "\" is not four hexadecimal digits");
            record.Crc = static_cast<std::uint16_t>(*crc);
        } else if (SameLetters(field, "L") || SameLetters(field, "Locked")) {
            // ORed in, as the ACCESS byte is below, so "L" and "08" may stand together in either
            // order.
            record.Access |= InfLocked;
        } else if (const std::optional<std::uint32_t> number = HexField(field); number && !record.Length) {
            record.Length = *number;
        } else if (number && !accessRead && *number <= 0xFF) {
            record.Access |= static_cast<std::uint8_t>(*number);
            accessRead = true;
        } else {
            return Refused("the field \"" + std::string(field) + "\" is not one of LENGTH, ACCESS, L or CRC=");
        }
    }
    return record;
}

// Both checks run before the answer, so one failure can name both differences, joined by "; ". A
// record with neither length nor CRC matches any data.
Result<void> MatchesInfRecord(const InfRecord& record, std::span<const std::uint8_t> data) {
    std::string why;
    char text[96];
    if (record.Length && *record.Length != data.size()) {
        std::snprintf(text, sizeof text, "the length is %08X in the .inf line, the file holds %08zX bytes",
                      static_cast<unsigned>(*record.Length), data.size());
        why = text;
    }
    const std::uint16_t crc = Crc16Xmodem(data);
    if (record.Crc && *record.Crc != crc) {
        std::snprintf(text, sizeof text, "the CRC is %04X in the .inf line, the file's is %04X",
                      unsigned{*record.Crc}, unsigned{crc});
        why += (why.empty() ? "" : "; ") + std::string(text);
    }
    if (!why.empty()) return Failure{why};
    return {};
}

}  // namespace nelkor
