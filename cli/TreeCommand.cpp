#include "TreeCommand.h"

#include <nlohmann/json.hpp>

#include "EntryJson.h"
#include "ExitStatus.h"
#include "Messages.h"
#include "TerminalText.h"

namespace nelkor::cli {
namespace {

constexpr int JsonIndent = 2;

// A JSON value as dump(JsonIndent) writes it nested levels deep: a raw line
// feed only ever ends a line of the layout (strings escape theirs), so each
// one is followed by the deeper indent.
std::string Nested(const nlohmann::ordered_json& value, int levels) {
    const std::string flat = JsonText(value, JsonIndent);
    const std::string indent(static_cast<std::size_t>(levels * JsonIndent), ' ');
    std::string nested;
    nested.reserve(flat.size() + flat.size() / 8);
    for (const char ch : flat) {
        nested.push_back(ch);
        if (ch == '\n') nested.append(indent);
    }
    return nested;
}

void NoticeTooDeep(const WalkStep& step, const TooDeepNotice& tooDeep) {
    if (step.TooDeep && tooDeep) tooDeep(step);
}

}  // namespace

void PrintTree(const Disk& disk, const std::vector<int>& sides, std::ostream& out, const TooDeepNotice& tooDeep,
               const ImageHeading& heading) {
    heading.Write(out);
    for (const int side : sides) {
        disk.Walk(side, [&](const WalkStep& step) {
            CatalogueEntry shown = step.Entry;
            shown.Name = step.Path();
            out << ShownName(out, DetailLine(shown));
            if (step.AlreadyEntered) out << "  " << AlreadyListedNote;
            out << '\n';
            NoticeTooDeep(step, tooDeep);
        });
    }
}

// The document is the one that dump gives of the whole object, with the
// heading's indent: its head (every field but the entries) is dumped whole
// and left open, then each entry is dumped on its own as the walk reaches it.
void PrintTreeJson(const Disk& disk, const std::vector<int>& sides, std::ostream& out, const TooDeepNotice& tooDeep,
                   const ImageHeading& heading) {
    nlohmann::ordered_json head = heading.Opening();
    head.update(DiskJson(disk));
    head["drives"] = nlohmann::ordered_json::array();
    for (const int side : sides) head["drives"].push_back(Disk::DriveOf(side));
    head["title"] = disk.List(sides.front(), disk.RootSector()).Title;
    const bool flat = heading.JsonIndent() < 0;
    std::string opening = JsonText(head, heading.JsonIndent());
    opening.resize(opening.size() - (flat ? 1 : 2));  // the closing "}", or "\n}"
    // What stands between the parts of the layout: nothing when flat.
    const std::string line = flat ? "" : "\n";
    const std::string indent = flat ? "" : std::string(JsonIndent, ' ');
    out << opening << "," << line << indent << (flat ? "\"entries\":[" : "\"entries\": [");

    bool first = true;
    for (const int side : sides) {
        disk.Walk(side, [&](const WalkStep& step) {
            nlohmann::ordered_json entry{{"drive", Disk::DriveOf(side)},
                                         {"path", step.Path()},
                                         {"depth", step.Depth},
                                         {"already_listed", step.AlreadyEntered}};
            entry.update(EntryJson(step.Entry));
            out << (first ? "" : ",") << line << indent << indent << (flat ? entry.dump() : Nested(entry, 2));
            first = false;
            NoticeTooDeep(step, tooDeep);
        });
    }
    out << (first ? "]" : line + indent + "]") << line << "}\n";
}

int RunTree(const TreeRequest& request, std::ostream& out, std::ostream& err, const ImageHeading& heading) {
    int status = ExitSuccess;
    const std::optional<LoadedDisk> loaded = LoadDisk(request.Disk, SidesByDefault::Every, err, status);
    if (!loaded) return status;
    const TooDeepNotice tooDeep = [&](const WalkStep& step) {
        Report(err, request.Disk.Image + ": " + step.Path(), TooDeepReason);
        status = ExitFailure;
    };
    (request.Json ? PrintTreeJson : PrintTree)(loaded->Read, loaded->Sides, out, tooDeep, heading);
    return status;
}

}  // namespace nelkor::cli
