/*
 * Gives the fuzz targets their shared checks, which all end in Require: it throws BrokenPromise at
 * the first thing that does not hold and otherwise lets the caller go on. RequireLines puts the
 * expected list line together from the entry's fields by hand, then takes the detail line apart
 * and reads its numbers back, so the formatting is checked by a second, separate route. The last
 * few helpers prepare inputs and compare or read values.
 */
#include "Checks.h"

#include <algorithm>
#include <array>
#include <string>

namespace nelkor::fuzz {
namespace {

// One number of a detail line: upper-case hexadecimal, at least minDigits
// digits, with no more leading zeros than the width needs.
void RequireHex(std::string_view digits, std::uint32_t value, std::size_t minDigits) {
    // Eight hexadecimal digits fill 32 bits, so the sum below cannot overflow.
    Require(digits.size() >= minDigits && digits.size() <= 8, "a detail number has its least width, at most 8 digits");
    // With a least width of 6, 0x1234567 must be written 1234567, and 01234567 is refused.
    Require(digits.size() == minDigits || digits.front() != '0', "a wide detail number has no leading zero");
    std::uint32_t read = 0;
    for (const char c : digits) {
        const bool decimal = c >= '0' && c <= '9';
        Require(decimal || (c >= 'A' && c <= 'F'), "detail numbers are upper-case hexadecimal");
        read = read * 16 + static_cast<std::uint32_t>(decimal ? c - '0' : c - 'A' + 10);
    }
    Require(read == value, "a detail number shows its field's value");
}

}  // namespace

void Require(bool holds, const char* promise) {
    if (!holds) throw BrokenPromise(promise);
}

void RequireText(std::string_view text, std::size_t maxLength, const char* what) {
    Require(text.size() <= maxLength, what);
    Require(std::all_of(text.begin(), text.end(), [](char c) {
                // Where char is signed, a byte from 0x80 up would be negative without this cast.
                const auto byte = static_cast<unsigned char>(c);
                return byte >= 0x01 && byte <= 0x7F;
            }), what);
}

void RequireListing(const Listing& listing, std::size_t maxEntries, std::size_t maxTitle) {
    Require(listing.Entries.size() <= maxEntries, "no more entries than the reader has slots");
    RequireText(listing.Title, maxTitle, "the title is a seven-bit text of its field's width");
    for (const CatalogueEntry& entry : listing.Entries) {
        RequireText(entry.Name, 10, "a Name is a seven-bit text of at most 10 characters");
        constexpr std::string_view order = "EDLWR";
        std::size_t next = 0;
        for (const char letter : entry.Attributes) {
            // Searching from just after the last match enforces order and bars repeats: LWR
            // matches at 2, 3 and 4, while in WL the search for L starts at 4 and fails.
            const auto at = order.find(letter, next);
            Require(at != std::string_view::npos, "Attributes are letters of EDLWR, in order, each once");
            next = at + 1;
        }
    }
}

void RequireLines(const CatalogueEntry& entry) {
    std::string expected = entry.Name;
    // Only ever pads: a name longer than 10 keeps its full length.
    expected.resize(std::max<std::size_t>(expected.size(), 10), ' ');
    expected.append(" ");
    // The min keeps the subtraction from wrapping when there are more than three letters; with all
    // five the line is 10 + 1 + 5 = 16 characters.
    expected.append(std::string(3 - std::min<std::size_t>(entry.Attributes.size(), 3), ' ')).append(entry.Attributes);
    const std::string list = ListLine(entry);
    Require(list == expected, "ListLine is Name left-aligned in 10, a space, Attributes right-aligned in 3");
    RequireText(list, 16, "a list line is a seven-bit text of at most 16 characters");

    const std::string detail = DetailLine(entry);
    RequireText(detail, 16 + 2 + 8 + 1 + 8 + 1 + 8 + 1 + 8, "a detail line is a seven-bit text of bounded length");
    Require(detail.starts_with(list + "  "), "DetailLine begins with the list line and two spaces");
    std::string_view numbers = std::string_view(detail).substr(list.size() + 2);
    // Each value is paired with the least number of digits it is shown in.
    const std::array<std::pair<std::uint32_t, std::size_t>, 4> fields{
        {{entry.LoadAddress, 8}, {entry.ExecAddress, 8}, {entry.Length, 6}, {entry.StartSector, 4}}};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto space = numbers.find(' ');
        // A space must follow each number but the last, so a fifth number or a trailing space
        // fails here.
        Require((space == std::string_view::npos) == (i + 1 == fields.size()), "four numbers, one space apart");
        RequireHex(numbers.substr(0, space), fields[i].first, fields[i].second);
        // npos + 1 is 0, which would keep the last number instead of leaving nothing.
        numbers = space == std::string_view::npos ? std::string_view() : numbers.substr(space + 1);
    }
}

bool SameListing(const Listing& a, const Listing& b) {
    return a.Title == b.Title && a.Parent == b.Parent && a.Entries == b.Entries;
}

// An input already longer than least is copied whole, never cut.
std::vector<std::uint8_t> Padded(Input bytes, std::size_t least) {
    std::vector<std::uint8_t> padded(bytes.begin(), bytes.end());
    if (padded.size() < least) padded.resize(least, 0);
    return padded;
}

std::string_view NameFor(Input bytes) {
    static constexpr std::array<std::string_view, 3> Names{"fuzz.img", "fuzz.dsd", "fuzz.adl"};
    // An input of 7 bytes gives 7 % 3 = 1, so fuzz.dsd.
    return Names[bytes.size() % Names.size()];
}

// Reads from the highest byte down: 34 12 with a count of 2 gives 0x1234. The caller must see that
// the range lies inside bytes and that count is at most 8.
std::uint64_t Little(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

}  // namespace nelkor::fuzz
