/*
 * Shows one file of a disk image, or draws it as a picture. RunShow first refuses options that
 * contradict each other, then hands RunOnFileAt a callback that settles the kind of view and the
 * BASIC dialect and runs the matching writer. Listings, text, hex and tables gather in a
 * ViewWriter's buffer and leave for out in pieces, while a picture is built whole and bypasses
 * that buffer. Program faults and data missing from the image are reported only after the view has
 * been written.
 */
#include "ShowCommand.h"

#include "DiskCommand.h"
#include <array>

#include "ExitStatus.h"
#include "ExtractCommand.h"
#include "Messages.h"
#include "TerminalText.h"
#include "host/AtomicFile.h"
#include "model/EntryBytes.h"
#include "views/BasicCrossReference.h"
#include "views/ByteReader.h"
#include "views/PngFile.h"
#include "views/ScreenPicture.h"

namespace nelkor::cli {
namespace {

// The view is handed to the stream in pieces of about this many bytes.
constexpr std::size_t WriteSize = 16 * 1024;

// Bytes as they stand, on their way to a terminal: each line end (a line
// feed, a carriage return, or the two in either order) as one line feed,
// and every other control byte and byte from 0x80 on as '?'.
class TerminalBytes {
public:
    // Over CR LF CR LF, the first CR becomes a line feed and is remembered, the LF differs from it
    // and is dropped, and the next pair starts afresh: two line feeds in all. LF LF also gives
    // two, because equal bytes do not form a pair.
    std::string Shown(std::string_view bytes) {
        std::string shown;
        shown.reserve(bytes.size());
        for (const char ch : bytes) {
            const bool lineEnd = ch == '\n' || ch == '\r';
            if (lineEnd && pendingEnd_ != 0 && pendingEnd_ != ch) {
                pendingEnd_ = 0;  // the second byte of a pair
                continue;
            }
            pendingEnd_ = lineEnd ? ch : 0;
            const auto byte = static_cast<unsigned char>(ch);
            shown += lineEnd ? '\n' : (IsControlByte(byte) || byte >= 0x80 ? '?' : ch);
        }
        return shown;
    }

private:
    // The line end that may still be the first half of a pair, or 0. It outlasts a call to Shown,
    // so a pair split between two pieces still counts once.
    char pendingEnd_ = 0;
};

// Writes what is made to out, a piece at a time.
class ViewWriter {
public:
    // Filtering needs both raw bytes and a terminal; raw bytes bound for a pipe or a file go out
    // unchanged.
    ViewWriter(std::ostream& out, bool raw) : out_(out), raw_(raw && WritesToTerminal(out)) {}
    // Sends the last piece, which is usually shorter than WriteSize, so out must outlive the
    // writer.
    ~ViewWriter() { Flush(); }
    ViewWriter(const ViewWriter&) = delete;
    ViewWriter& operator=(const ViewWriter&) = delete;

    // Callers append here directly, so the buffer can pass WriteSize by whatever one step adds
    // before FlushWhenFull looks at it.
    std::string& Buffer() { return buffer_; }
    void FlushWhenFull() {
        if (buffer_.size() >= WriteSize) Flush();
    }
    void Flush() {
        out_ << (raw_ ? terminal_.Shown(buffer_) : buffer_);  // a failed write is reported once out is flushed
        buffer_.clear();
    }

private:
    std::ostream& out_;
    bool raw_;  // bytes as they stand, which a terminal gets made safe
    TerminalBytes terminal_;
    std::string buffer_;
};

void WriteView(ViewLines& view, ViewWriter& writer) {
    while (view.Next(writer.Buffer())) writer.FlushWhenFull();
}

void WriteBytes(const ByteSource& source, ViewWriter& writer) {
    ByteReader reader(source);
    std::array<std::uint8_t, WriteSize> chunk;
    while (const std::size_t count = reader.Take(chunk)) {
        writer.Buffer().append(reinterpret_cast<const char*>(chunk.data()), count);
        writer.Flush();
    }
}

std::string FaultText(const ProgramFault& fault) {
    return "Bad program at offset " + HexNumber(fault.Offset) + ": " + fault.Why;
}

// The cross-reference tables asked for; the program's fault, if any.
std::optional<ProgramFault> WriteCrossReferences(const ShowRequest& request, const ByteSource& source,
                                                 BasicDialect dialect, ViewWriter& writer) {
    // Both tables are complete before any of their text is written. A fault does not discard them:
    // what was gathered is still shown, and the caller reports the fault afterwards.
    const CrossReferences references = CrossReference(source, dialect, request.Characters);
    std::string& text = writer.Buffer();
    if (request.LineReferences) text += "Line references:\n" + references.LineReferences;
    if (request.LineReferences && request.Variables) text += '\n';
    if (request.Variables) text += "Variables:\n" + references.Variables;
    return references.Fault;
}

// Writes the picture of the entry's bytes where request.Output says, and
// says in which mode unless --mode gave it.
int WritePicture(const ShowRequest& request, const ByteSource& bytes, const CatalogueEntry& entry,
                 std::ostream& out, std::ostream& err, const std::string& subject) {
    const ScreenPicture picture = PictureOfScreen(bytes, entry.LoadAddress, entry.Length, request.Mode);
    if (!request.Mode) {
        Report(err, subject,
               "drawn as a MODE " + std::to_string(picture.Mode.Mode) + " picture (" + picture.Mode.Reason + ")");
    }
    const std::vector<std::uint8_t> png = PngBytes(picture.Drawn);
    // Output can be read without a test for an asked-for picture, since RunShow refuses one that
    // has no -o.
    if (*request.Output == StandardOutputName) {
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return ExitSuccess;  // a failed write is reported once standard output is flushed
    }
    if (IsFolder(*request.Output)) {
        Report(err, *request.Output, FolderAsTargetReason);
        return ExitFailure;
    }
    const Result<void> saved = WriteFileAtomically(*request.Output, png,
                                                   request.Force ? ExistingTarget::Replace : ExistingTarget::Keep,
                                                   LinkAtTarget::Follow);
    if (saved.Ok()) return ExitSuccess;
    Report(err, SaveFailure(saved.Why(), *request.Output));
    return ExitFailure;
}

}  // namespace

// An unknown word gives the same empty result as "auto", so a caller that must refuse unknown
// words has to tell the two apart itself.
std::optional<ViewKind> ViewKindNamed(std::string_view name) {
    if (name == "basic") return ViewKind::Basic;
    if (name == "text") return ViewKind::Text;
    if (name == "hex") return ViewKind::Hex;
    if (name == "picture") return ViewKind::Picture;
    return std::nullopt;
}

int RunShow(const ShowRequest& request, std::ostream& out, std::ostream& err) {
    const bool crossReferences = request.LineReferences || request.Variables;
    if (request.Bytes && request.As == ViewKind::Hex) {
        Report(err, "--bytes is a form of the BASIC and text views, not of hex");
        return ExitUsage;
    }
    if (crossReferences && request.As && request.As != ViewKind::Basic) {
        Report(err, "--line-refs and --variables are tables of a BASIC program");
        return ExitUsage;
    }
    // --mode asks for a picture; a picture is written to a file or asked-for standard output alone.
    const std::optional<ViewKind> asked = request.Mode && !request.As ? ViewKind::Picture : request.As;
    // With --mode 2 --as text, asked is Text and the request is refused. With -o alone, asked is
    // empty and passes, leaving the automatic choice to find out whether the file is a screen.
    if ((request.Mode || request.Output) &&
        ((asked && asked != ViewKind::Picture) || request.Bytes || crossReferences)) {
        Report(err, "--mode and -o are for pictures: give --as picture, or leave --as to auto");
        return ExitUsage;
    }
    // --mode without -o also ends here, because it has already made asked a picture.
    if (asked == ViewKind::Picture && !request.Output) {
        Report(err, "a picture is written to a file: give -o FILE.png, or -o - for standard output");
        return ExitUsage;
    }
    if (asked == ViewKind::Picture && request.Bytes) {
        Report(err, "--bytes is a form of the BASIC and text views, not of pictures");
        return ExitUsage;
    }
    const auto show = [&](const LoadedDisk& loaded, const FoundEntry& found) {
        int status = ExitSuccess;
        const EntryBytes bytes(loaded.Read(), found.Side, found.Entry);
        const std::string subject = request.Disk.Image + ": " + found.Path;

        // Hex is only a placeholder when nothing was asked for: the automatic choice below
        // replaces it before it is used.
        ViewKind kind = crossReferences ? ViewKind::Basic : asked.value_or(ViewKind::Hex);
        std::optional<BasicDialect> dialect = request.Dialect;
        if (!asked && !crossReferences) {
            const ViewChoice choice = ChooseView(bytes, found.Entry.LoadAddress, found.Entry.Length,
                                                 request.Output ? Pictures::Considered : Pictures::Passed);
            kind = choice.Kind;
            // A dialect given with --dialect wins over the recognised one.
            if (kind == ViewKind::Basic && !dialect) dialect = choice.Basic.Dialect;
            // This returns before anything is written, so a file already at Output is left
            // untouched.
            if (request.Output && kind != ViewKind::Picture) {
                Report(err, subject,
                       "is no screen by its load address and length, so nothing was drawn; --as picture draws it "
                       "all the same");
                return ExitFailure;
            }
            // A picture gets no message in this chain, because WritePicture reports its mode
            // itself.
            if (kind != ViewKind::Picture && ScreenModeOf(found.Entry.LoadAddress, found.Entry.Length)) {
                Report(err, subject,
                       "a screen by its load address and length, shown as " + choice.Said() +
                           "; -o FILE.png draws its picture");
            } else if (kind != ViewKind::Picture) {
                Report(err, subject, "shown as " + choice.Said());
            }
        }
        // Reached with no dialect when BASIC or a cross-reference table was asked for without
        // --dialect. From here on a BASIC view has a dialect, which the dereferences below rely
        // on.
        if (kind == ViewKind::Basic && !dialect) dialect = RecogniseDialect(bytes).Dialect;

        std::optional<ProgramFault> fault;
        {
            // The block ends the writer's life, and so flushes the rest of the view to out, before
            // a fault or a short file is reported on err.
            ViewWriter writer(out, request.Bytes);
            if (kind == ViewKind::Picture) {
                status = WritePicture(request, bytes, found.Entry, out, err, subject);
            } else if (crossReferences) {
                fault = WriteCrossReferences(request, bytes, *dialect, writer);
            } else if (request.Bytes && kind != ViewKind::Basic) {
                WriteBytes(bytes, writer);
            } else if (request.Bytes) {
                // The lister is a named object here because its fault is known only once WriteView
                // has drawn every line from it.
                BasicLister lister(bytes, {*dialect, ListingForm::Bytes, request.Listo, request.Characters});
                WriteView(lister, writer);
                fault = lister.Fault();
            } else {
                const std::unique_ptr<ViewLines> view = MakeView(
                    kind, bytes, found.Entry.LoadAddress, {request.Characters, dialect, ListingForm::Readable, request.Listo});
                WriteView(*view, writer);
            }
        }
        if (fault) {
            Report(err, subject, FaultText(*fault));
            status = ExitFailure;
        }
        // Comes after the fault report, so a program that is both damaged and cut short gets both
        // messages. Missing data makes the status a failure even when the view or picture was
        // written without trouble.
        if (!bytes.CutShort()) return status;
        Report(err, subject,
               std::string(PastEndOfImageReason) + "; shown up to the image's end, " + std::to_string(bytes.Size()) +
                   " of " + std::to_string(found.Entry.Length) + " bytes");
        return ExitFailure;
    };
    return RunOnFileAt(request.Disk, request.Path, "is a directory, not a file", err, show);
}

}  // namespace nelkor::cli
