// What every reading must give, whatever the image: checked by the fuzz
// targets on each input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "model/Catalogue.h"
#include "FuzzTargets.h"

namespace nelkor::fuzz {

// A promise that an input broke. Thrown, so that the fuzzer stops on it as on
// a crash (keeping the input) and the replay test reports it as a failure.
class BrokenPromise : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Throws BrokenPromise with the promise's wording unless it holds.
void Require(bool holds, const char* promise);

// A text of at most maxLength characters, each from 0x01 to 0x7F.
void RequireText(std::string_view text, std::size_t maxLength, const char* what);

// The title and every listed entry's Name and Attributes are sound texts; the
// letters of Attributes come from E, D, L, W, R, each at most once, in that order.
void RequireListing(const Listing& listing, std::size_t maxEntries, std::size_t maxTitle);

// ListLine and DetailLine are exactly the "%-10s %3s" and
// "%-10s %3s  %08X %08X %06X %04X" forms of the entry.
void RequireLines(const CatalogueEntry& entry);

// The same title, parent and entries.
bool SameListing(const Listing& a, const Listing& b);

// The bytes followed by zero bytes up to at least least bytes: what the
// zero-padded view of a short image shows a reader.
std::vector<std::uint8_t> Padded(Input bytes, std::size_t least);

// A file name for the input, so that the inputs fall to every layout's
// guess: "fuzz.img", "fuzz.dsd" or "fuzz.adl", by the input's size.
std::string_view NameFor(Input bytes);

// The little-endian number in bytes at to at + count - 1.
std::uint64_t Little(std::span<const std::uint8_t> bytes, std::size_t at, int count);

}  // namespace nelkor::fuzz
