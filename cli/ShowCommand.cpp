#include "ShowCommand.h"

#include "DiskCommand.h"
#include "ExitStatus.h"
#include "Messages.h"

namespace nelkor::cli {
namespace {

std::string_view KindName(ViewKind kind) {
    switch (kind) {
        case ViewKind::Basic:
            return "BASIC";
        case ViewKind::Text:
            return "text";
        case ViewKind::Hex:
            break;
    }
    return "hex";
}

}  // namespace

std::optional<ViewKind> ViewKindNamed(std::string_view name) {
    if (name == "basic") return ViewKind::Basic;
    if (name == "text") return ViewKind::Text;
    if (name == "hex") return ViewKind::Hex;
    return std::nullopt;
}

int RunShow(const ShowRequest& request, std::ostream& out, std::ostream& err) {
    const auto show = [&](const LoadedDisk& loaded, const FoundEntry& found) {
        const HeldBytes held = loaded.Read().HeldData(found.Side, found.Entry);
        const std::vector<std::uint8_t>& data = held.Bytes;
        const std::uint32_t load = found.Entry.LoadAddress;
        const EntryView view = request.As ? ViewAs(*request.As, data, load) : AutoView(data, load);
        out << view.Text;  // a failed write is reported once standard output is flushed

        const std::string subject = request.Disk.Image + ": " + found.Path;
        if (!request.As) Report(err, subject, "shown as " + std::string(KindName(view.Kind)));
        if (!held.CutShort) return ExitSuccess;
        Report(err, subject,
               std::string(PastEndOfImageReason) + "; shown up to the image's end, " + std::to_string(data.size()) +
                   " of " + std::to_string(found.Entry.Length) + " bytes");
        return ExitFailure;
    };
    return RunOnFileAt(request.Disk, request.Path, "is a directory, not a file", err, show);
}

}  // namespace nelkor::cli
