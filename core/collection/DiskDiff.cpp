/*
 * Compares two recorded disks without reading any image itself. Each side's entries are first
 * mapped by upper-cased path; a pass over the first disk then finds what was removed or changed,
 * and a pass over the second finds what was added. The results keep the order of the records'
 * entries, not that of the maps. The maps point into the records passed in, so they must not
 * outlive them.
 */
#include "collection/DiskDiff.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace nelkor {
namespace {

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; });
    return text;
}

// The digits are a minimum width: 0x1900 at 8 gives "00001900", and a length above FFFFFF grows
// past its 6. Eight digits and the terminator fit the buffer.
std::string Hex(std::uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value));
    return text;
}

bool Locked(const EntryRecord& entry) { return entry.Attributes.find('L') != std::string::npos; }

std::string WithoutLock(std::string attributes) {
    attributes.erase(std::remove(attributes.begin(), attributes.end(), 'L'), attributes.end());
    return attributes;
}

std::vector<std::string> Changes(const EntryRecord& before, const EntryRecord& after) {
    std::vector<std::string> what;
    const auto changed = [&](const char* name, std::uint32_t a, std::uint32_t b, int digits) {
        if (a != b) what.push_back(std::string(name) + " " + Hex(a, digits) + " -> " + Hex(b, digits));
    };
    // A file with a hash differs from one without, while two files that both lack one count as
    // equal here.
    if (!before.IsDirectory && !after.IsDirectory && before.Hash != after.Hash) what.emplace_back("contents");
    changed("load", before.LoadAddress, after.LoadAddress, 8);
    changed("exec", before.ExecAddress, after.ExecAddress, 8);
    changed("length", before.Length, after.Length, 6);
    // The lock is compared apart from the other letters: "LWR" to "WR" yields only "unlocked", but
    // "LWR" to "R" yields "attributes LWR -> R" and "unlocked".
    if (WithoutLock(before.Attributes) != WithoutLock(after.Attributes)) {
        what.push_back("attributes " + (before.Attributes.empty() ? "none" : before.Attributes) + " -> " +
                       (after.Attributes.empty() ? "none" : after.Attributes));
    }
    if (Locked(before) != Locked(after)) what.emplace_back(Locked(after) ? "locked" : "unlocked");
    return what;
}

// The disk's entries by their path within it, in upper case; where a
// damaged disk lists one path twice, the first stands.
std::map<std::string, const EntryRecord*> ByPath(const DiskRecord& disk) {
    std::map<std::string, const EntryRecord*> entries;
    for (const EntryRecord& entry : disk.Entries) entries.emplace(Upper(entry.Path), &entry);
    return entries;
}

}  // namespace

DiskDifferences CompareDisks(const DiskRecord& before, const DiskRecord& after) {
    DiskDifferences differences;
    if (before.Title != after.Title) differences.Title = std::pair{before.Title, after.Title};
    if (before.BootOption != after.BootOption) differences.BootOption = std::pair{before.BootOption, after.BootOption};
    const auto beforeEntries = ByPath(before);
    const auto afterEntries = ByPath(after);
    for (const EntryRecord& entry : before.Entries) {
        const auto key = Upper(entry.Path);
        // A later entry with the same path is not the one the map kept, so it is passed over and
        // the path is reported once.
        if (beforeEntries.at(key) != &entry) continue;
        const auto other = afterEntries.find(key);
        if (other == afterEntries.end()) {
            differences.Removed.push_back(entry.Path);
        } else if (std::vector<std::string> what = Changes(entry, *other->second); !what.empty()) {
            differences.Changed.push_back({entry.Path, std::move(what)});
        }
    }
    for (const EntryRecord& entry : after.Entries) {
        const auto key = Upper(entry.Path);
        if (afterEntries.at(key) == &entry && !beforeEntries.contains(key)) {
            differences.Added.push_back(entry.Path);
        }
    }
    return differences;
}

}  // namespace nelkor
