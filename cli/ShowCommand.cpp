#include "ShowCommand.h"

#include "ExitStatus.h"
#include "ExtractCommand.h"
#include "Messages.h"
#include "views/PngFile.h"
#include "views/ScreenPicture.h"

namespace nelkor::cli {
namespace {

std::string_view KindName(ViewKind kind) {
    switch (kind) {
        case ViewKind::Basic:
            return "BASIC";
        case ViewKind::Text:
            return "text";
        case ViewKind::Picture:
            return "picture";
        case ViewKind::Hex:
            break;
    }
    return "hex";
}

// Writes the picture of the entry's bytes where request.Output says.
int WritePicture(const ShowRequest& request, const FoundEntry& found, const std::vector<std::uint8_t>& data,
                 std::ostream& out, std::ostream& err, const std::string& subject) {
    const ScreenPicture picture = PictureOfScreen(data, found.Entry.LoadAddress, found.Entry.Length, request.Mode);
    if (!request.Mode) {
        Report(err, subject,
               "drawn as a MODE " + std::to_string(picture.Mode.Mode) + " picture (" + picture.Mode.Reason + ")");
    }
    const std::vector<std::uint8_t> png = PngBytes(picture.Drawn);
    if (*request.Output == StandardOutputName) {
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return ExitSuccess;  // a failed write is reported once standard output is flushed
    }
    const SaveResult saved = WriteFileAtomically(*request.Output, png,
                                                 request.Force ? ExistingTarget::Replace : ExistingTarget::Keep,
                                                 LinkAtTarget::Follow);
    if (saved.Ok()) return ExitSuccess;
    Report(err, SaveFailure(saved, *request.Output));
    return ExitFailure;
}

}  // namespace

std::optional<ViewKind> ViewKindNamed(std::string_view name) {
    if (name == "basic") return ViewKind::Basic;
    if (name == "text") return ViewKind::Text;
    if (name == "hex") return ViewKind::Hex;
    if (name == "picture") return ViewKind::Picture;
    return std::nullopt;
}

int RunShow(const ShowRequest& request, std::ostream& out, std::ostream& err) {
    const std::optional<ViewKind> asked = request.Mode && !request.As ? ViewKind::Picture : request.As;
    if (asked && *asked != ViewKind::Picture && (request.Mode || request.Output)) {
        Report(err, "--mode and -o are for pictures: give --as picture, or leave --as to auto");
        return ExitUsage;
    }
    if (asked == ViewKind::Picture && !request.Output) {
        Report(err, "a picture is written to a file: give -o FILE.png, or -o - for standard output");
        return ExitUsage;
    }
    int status = ExitSuccess;
    const std::optional<LoadedFile> loaded = LoadFile(request.Disk, request.Path, "is a directory, not a file", err, status);
    if (!loaded) return status;
    const FoundEntry& found = loaded->Found;

    const HeldBytes held = loaded->Disk.Read.HeldData(found.Side, found.Entry);
    const std::vector<std::uint8_t>& data = held.Bytes;
    const std::uint32_t load = found.Entry.LoadAddress;
    const std::string subject = request.Disk.Image + ": " + found.Path;
    EntryView view = asked ? ViewAs(*asked, data, load) : AutoView(data, load, found.Entry.Length);
    std::string said;  // on standard error once the view is out
    if (view.Kind == ViewKind::Picture && !request.Output) {
        view = AutoViewInWords(data, load);
        said = "a screen by its load address and length, shown as " + std::string(KindName(view.Kind)) +
               "; -o FILE.png draws its picture";
    } else if (view.Kind != ViewKind::Picture && request.Output) {
        Report(err, subject,
               "is no screen by its load address and length, so nothing was drawn; --as picture draws it all the "
               "same");
        return ExitFailure;
    } else if (!asked && view.Kind != ViewKind::Picture) {
        said = "shown as " + std::string(KindName(view.Kind));
    }
    if (view.Kind == ViewKind::Picture) {
        status = WritePicture(request, found, data, out, err, subject);
    } else {
        out << view.Text;  // a failed write is reported once standard output is flushed
    }
    if (!said.empty()) Report(err, subject, said);
    if (!held.CutShort) return status;
    Report(err, subject,
           std::string(PastEndOfImageReason) + "; shown up to the image's end, " + std::to_string(data.size()) +
               " of " + std::to_string(found.Entry.Length) + " bytes");
    return ExitFailure;
}

}  // namespace nelkor::cli
