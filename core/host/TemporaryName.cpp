/*
 * Builds temporary file names that carry their writer's identity in a fixed-width tag, and reads
 * that identity back from a name. The tag is found by counting from the end, so dots and dashes in
 * the target's name do no harm. TagSize, the printed widths and the parser's offsets have to
 * change together.
 */
#include "host/TemporaryName.h"

#include <charconv>
#include <cstdio>
#include <random>

namespace nelkor {
namespace {

constexpr std::string_view Suffix = ".part";
// With this cut a name has at most 1 + 200 + 1 + 43 + 5 = 250 bytes, within the 255 that common
// file systems allow.
constexpr std::size_t NameCut = 200;
// "MMMMMMMM-PPPPPPPP-SSSSSSSSSSSSSSSS-RRRRRRRR"
constexpr std::size_t TagSize = 8 + 1 + 8 + 1 + 16 + 1 + 8;

// A run of exactly width lower-case hexadecimal digits.
template <typename Number>
std::optional<Number> HexDigits(std::string_view text, std::size_t width) {
    if (text.size() != width) return std::nullopt;
    for (const char ch : text) {
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'))) return std::nullopt;
    }
    // The conversion needs no check: the text is all digits by now, and 8 of them fit 32 bits as
    // 16 fit 64.
    Number value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return value;
}

}  // namespace

std::string TemporaryName(std::string_view targetName) { return TemporaryName(targetName, ThisProcess()); }

std::string TemporaryName(std::string_view targetName, const ProcessIdentity& writer) {
    // One generator for each thread, seeded on first use, so drawing a number needs no lock.
    thread_local std::mt19937 random{std::random_device{}()};
    char tag[TagSize + 1];
    std::snprintf(tag, sizeof tag, "%08x-%08x-%016llx-%08x", static_cast<unsigned>(writer.Machine),
                  static_cast<unsigned>(writer.Process), static_cast<unsigned long long>(writer.Start),
                  static_cast<unsigned>(random()));
    return "." + std::string(targetName.substr(0, NameCut)) + "." + tag + std::string(Suffix);
}

std::optional<ProcessIdentity> WriterOfTemporary(std::string_view fileName) {
    // '.', a name of at least one character, '.', the tag, the suffix.
    if (fileName.size() < 3 + TagSize + Suffix.size() || fileName.front() != '.' || !fileName.ends_with(Suffix)) {
        return std::nullopt;
    }
    // In the shortest name, 51 characters, the tag starts at 51 - 5 - 43 = 3, after the dot at 2.
    const std::string_view tag = fileName.substr(fileName.size() - Suffix.size() - TagSize, TagSize);
    if (fileName[fileName.size() - Suffix.size() - TagSize - 1] != '.' || tag[8] != '-' || tag[17] != '-' ||
        tag[34] != '-') {
        return std::nullopt;
    }
    const auto machine = HexDigits<std::uint32_t>(tag.substr(0, 8), 8);
    const auto process = HexDigits<std::uint32_t>(tag.substr(9, 8), 8);
    const auto start = HexDigits<std::uint64_t>(tag.substr(18, 16), 16);
    const auto random = HexDigits<std::uint32_t>(tag.substr(35, 8), 8);
    if (!machine || !process || !start || !random) return std::nullopt;
    return ProcessIdentity{*machine, *process, *start};
}

bool IsStaleTemporary(std::string_view fileName) {
    const std::optional<ProcessIdentity> writer = WriterOfTemporary(fileName);
    // A name of any other form has no writer and so does not count as stale.
    return writer && HasEnded(*writer);
}

}  // namespace nelkor
