/*
 * Lists a BASIC program one line per call to Next, so a caller need not hold the whole text. Next
 * takes a step from ProgramLines, and AppendLine decodes it and writes its items through a
 * LineWriter made for that line. Loop levels, the fault and the end mark stay in the lister
 * between calls. The Readable form reports faults and trailing bytes in the text itself; the Bytes
 * form writes no such messages, so there a fault shows only through Fault().
 */
#include "views/BasicListing.h"

#include <cstdio>
#include <utility>

#include "views/BasicLine.h"
#include "views/VisibleBytes.h"

namespace nelkor {
namespace {

constexpr std::string_view MachineLineEnd = "\n\r";  // OSNEWL: line feed, then carriage return
constexpr unsigned ListoSpace = 1;
constexpr unsigned ListoFor = 2;
constexpr unsigned ListoRepeat = 4;

// Writes one listed line in a form and a charset.
class LineWriter {
public:
    LineWriter(std::string& out, const ListingOptions& options) : out_(out), options_(options) {}

    // Text of the listing's own: the line number, spaces, keywords.
    void Plain(std::string_view text) {
        if (options_.Form == ListingForm::Readable && options_.Characters == Charset::Mode7) {
            // The listing's own text takes up cells too, so it goes through the same row as the
            // program's bytes and counts towards the 40 cells.
            for (const char ch : text) row_.Append(out_, static_cast<std::uint8_t>(ch));
        } else {
            out_ += text;
        }
    }

    // A byte of the program that is not a keyword.
    void Byte(std::uint8_t byte) {
        if (options_.Form == ListingForm::Bytes) {
            out_ += static_cast<char>(byte);
        } else if (IsControlByte(byte)) {
            AppendVisible(out_, byte);
        } else if (options_.Characters == Charset::Mode7) {
            row_.Append(out_, byte);
        } else if (byte >= 0x80) {
            AppendVisible(out_, byte);
        } else {
            AppendCharacter(out_, byte, options_.Characters);
        }
    }

    void End() { out_ += options_.Form == ListingForm::Bytes ? MachineLineEnd : "\n"; }

private:
    std::string& out_;
    const ListingOptions& options_;
    TeletextRow row_;
};

// The first keyword of a line's text after its leading spaces, or 0.
std::uint8_t FirstKeyword(std::span<const std::uint8_t> text) {
    for (const std::uint8_t byte : text) {
        // Token or not: AppendLine only compares it with the NEXT and UNTIL tokens.
        if (byte != ' ') return byte;
    }
    return 0;
}

}  // namespace

BasicLister::BasicLister(const ByteSource& source, ListingOptions options)
    : lines_(source, LineFormatOf(options.Dialect)), options_(options) {}

void BasicLister::AppendLine(std::string& out, const ProgramStep& line) {
    const std::span<const std::uint8_t> text = line.Text();
    const std::uint8_t first = FirstKeyword(text);
    // Done before the indent is written, so a line that opens with NEXT or UNTIL moves back
    // itself; the tests keep an unmatched one from going below zero.
    if (first == NextToken && forLevel_ > 0) --forLevel_;
    if (first == UntilToken && repeatLevel_ > 0) --repeatLevel_;

    LineWriter writer(out, options_);
    char number[8];
    std::snprintf(number, sizeof number, "%5u", line.Number);
    writer.Plain(number);
    if (options_.Listo & ListoSpace) writer.Plain(" ");
    const unsigned levels =
        ((options_.Listo & ListoFor) ? forLevel_ : 0) + ((options_.Listo & ListoRepeat) ? repeatLevel_ : 0);
    // With Listo 7, one open FOR and one open REPEAT give 1 space and then 4.
    writer.Plain(std::string(2 * levels, ' '));

    const TokensAfterRem afterRem =
        options_.Form == ListingForm::Bytes ? TokensAfterRem::Expanded : TokensAfterRem::AsTyped;
    const auto take = [&](const LineItem& item) {
        switch (item.What) {
            case LineItem::Kind::Character:
                writer.Byte(item.Byte);
                break;
            case LineItem::Kind::Keyword:
                writer.Plain(item.Word);
                // Counted after this line's indent went out, so the indent grows from the next
                // line on. Second tells a two-byte keyword from the plain token.
                if (item.Byte == ForToken && item.Second == 0) ++forLevel_;
                if (item.Byte == RepeatToken && item.Second == 0) ++repeatLevel_;
                break;
            case LineItem::Kind::LineNumber:
                writer.Plain(std::to_string(item.Number));
                break;
            case LineItem::Kind::Unknown:
                if (options_.Form == ListingForm::Bytes) {
                    writer.Byte(item.Byte);
                } else {
                    AppendVisible(out, item.Byte);
                }
                break;
        }
    };
    const std::optional<LineFault> fault = DecodeLine(text, line.Number, options_.Dialect, afterRem, take);
    if (fault) {
        fault_ = ProgramFault{line.TextOffset + fault->Offset, fault->Why};
        // The Bytes form keeps the part of the line before the fault without a line end; the
        // Readable form ends the line so that the message from Next starts on its own.
        if (options_.Form == ListingForm::Bytes) return;
    }
    writer.End();
}

bool BasicLister::Next(std::string& out) {
    if (done_) return false;
    const ProgramStep step = lines_.Next();
    const bool readable = options_.Form == ListingForm::Readable;
    switch (step.What) {
        case ProgramStep::Kind::Line:
            AppendLine(out, step);
            // A faulty line still returns true, since text may have been added; done_ makes the
            // next call return false.
            if (!fault_) return true;
            done_ = true;
            if (readable) out += "Bad program at offset " + HexNumber(fault_->Offset) + ": " + fault_->Why + "\n";
            return true;
        case ProgramStep::Kind::End:
            done_ = true;
            // Bytes after the end are no fault: fault_ stays empty, and ListBasic counts the
            // program as whole.
            if (!readable || step.After == 0) return false;
            out += std::to_string(step.After) + (step.After == 1 ? " byte follows" : " bytes follow") +
                   " the end of the program\n";
            return true;
        case ProgramStep::Kind::Fault:
            break;
    }
    done_ = true;
    fault_ = ProgramFault{step.Offset, step.Why};
    if (!readable) return false;
    out += "Bad program at offset " + HexNumber(step.Offset) + ": " + step.Why + "\n";
    return true;
}

BasicListing ListBasic(std::span<const std::uint8_t> program, ListingOptions options) {
    const SharedBytes source = BytesInMemory({program.begin(), program.end()});
    // source is declared first and so outlives lister, which reads from it on each call to Next.
    BasicLister lister(*source, options);
    BasicListing listing;
    while (lister.Next(listing.Text)) {
    }
    listing.Whole = !lister.Fault();
    return listing;
}

}  // namespace nelkor
