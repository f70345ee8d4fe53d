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

void PrintTree(const Disk& disk, const std::vector<int>& sides, std::ostream& out, const TooDeepNotice& tooDeep) {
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

// The document is the one that dump(JsonIndent) gives of the whole object:
// its head (every field but the entries) is dumped whole and left open,
// then each entry is dumped on its own as the walk reaches it.
void PrintTreeJson(const Disk& disk, const std::vector<int>& sides, std::ostream& out, const TooDeepNotice& tooDeep) {
    nlohmann::ordered_json head = DiskJson(disk);
    head["drives"] = nlohmann::ordered_json::array();
    for (const int side : sides) head["drives"].push_back(Disk::DriveOf(side));
    head["title"] = disk.List(sides.front(), disk.RootSector()).Title;
    std::string opening = JsonText(head, JsonIndent);
    opening.resize(opening.size() - 2);  // the closing "\n}"
    out << opening << ",\n" << std::string(JsonIndent, ' ') << "\"entries\": [";

    bool first = true;
    for (const int side : sides) {
        disk.Walk(side, [&](const WalkStep& step) {
            nlohmann::ordered_json entry{{"drive", Disk::DriveOf(side)},
                                         {"path", step.Path()},
                                         {"depth", step.Depth},
                                         {"already_listed", step.AlreadyEntered}};
            entry.update(EntryJson(step.Entry));
            out << (first ? "\n" : ",\n") << std::string(2 * JsonIndent, ' ') << Nested(entry, 2);
            first = false;
            NoticeTooDeep(step, tooDeep);
        });
    }
    out << (first ? "]" : "\n" + std::string(JsonIndent, ' ') + "]") << "\n}\n";
}

int RunTree(const TreeRequest& request, std::ostream& out, std::ostream& err) {
    int status = ExitSuccess;
    const std::optional<LoadedDisk> loaded = LoadDisk(request.Disk, SidesByDefault::Every, err, status);
    if (!loaded) return status;
    const TooDeepNotice tooDeep = [&](const WalkStep& step) {
        Report(err, request.Disk.Image + ": " + step.Path(), TooDeepReason);
        status = ExitFailure;
    };
    (request.Json ? PrintTreeJson : PrintTree)(loaded->Read, loaded->Sides, out, tooDeep);
    return status;
}

}  // namespace nelkor::cli
