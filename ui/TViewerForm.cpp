/*
 * Turns one entry of a disk into pages of text or a picture and lays the window out around them.
 * ShowEntry holds the disk, opens the entry's bytes and picks a kind; ShowAs then either draws a
 * picture or makes a view for the first page and hands over to ShowPage. Each page shown records
 * where the next one starts, so pages are reached in order and earlier ones can be shown again.
 * Note and Arrange read the state those methods leave, so it is set before they are called.
 */
#include "TViewerForm.h"

#include <algorithm>
#include <cctype>

#include "text/ShownText.h"
#include "views/ScreenPicture.h"
#include "WindowFonts.h"
#include "platform/Clipboard.h"

namespace nelkor {

using platform::TObject;

namespace {

// Listings are read at length: the fixed-pitch font a size up from the list's.
const platform::TFont ViewFont{FixedPitchFont.Name, -13};

constexpr int Margin = 8;
constexpr int RowHeight = 25;
constexpr int NoteHeight = 16;
constexpr int CopyWidth = 75;
constexpr int PageButtonWidth = 75;
constexpr int PictureRadioWidth = 72;

// 67108864 as "67,108,864".
std::string Grouped(std::uint64_t value) {
    // The position is signed so that the loop ends once it drops to zero or below: for 67108864
    // commas go in at 5 and then 2, and -1 stops it. Working from the right keeps the positions
    // still to come valid.
    std::string digits = std::to_string(value);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

}  // namespace

TViewerForm::TViewerForm(TObject* owner)
    : TForm(owner),
      BasicRadio(*this, "BasicRadio"),
      TextRadio(*this, "TextRadio"),
      HexRadio(*this, "HexRadio"),
      CopyButton(*this, "CopyButton"),
      NoteLabel(*this, "NoteLabel"),
      ViewMemo(*this, "ViewMemo"),
      PreviousButton(*this, "PreviousButton"),
      NextButton(*this, "NextButton"),
      PictureRadio(*this, "PictureRadio"),
      PictureBox(*this, "PictureBox") {
    SetFont(WindowFont);
    SetBorderStyle(platform::TFormBorderStyle::bsSizeable);
    SetClientSize(640, 440);
    OnResize = [this](TObject* /*sender*/) { Arrange(); };
    // Closing only clears the flag that IsOpen reports; ShowEntry sets it again.
    OnClose = [this](TObject* /*sender*/, platform::TCloseAction& /*action*/) { open_ = false; };

    BasicRadio.SetCaption("&BASIC");
    TextRadio.SetCaption("&Text");
    HexRadio.SetCaption("&Hex");
    PictureRadio.SetCaption("P&icture");
    BasicRadio.OnClick = [this](TObject* /*sender*/) { ShowAs(ViewKind::Basic); };
    TextRadio.OnClick = [this](TObject* /*sender*/) { ShowAs(ViewKind::Text); };
    HexRadio.OnClick = [this](TObject* /*sender*/) { ShowAs(ViewKind::Hex); };
    PictureRadio.OnClick = [this](TObject* /*sender*/) { ShowAs(ViewKind::Picture); };
    CopyButton.SetCaption("&Copy");
    CopyButton.OnClick = [this](TObject* sender) { CopyButtonClick(sender); };
    PreviousButton.SetCaption("&Previous");
    NextButton.SetCaption("&Next");
    PreviousButton.OnClick = [this](TObject* /*sender*/) {
        // The test keeps the unsigned page number from wrapping below zero.
        if (page_ > 0) ShowPage(page_ - 1);
    };
    NextButton.OnClick = [this](TObject* /*sender*/) {
        if (!lastPage_) ShowPage(page_ + 1);
    };
    ViewMemo.SetFont(ViewFont);
    SetTabOrder(
        {&BasicRadio, &TextRadio, &HexRadio, &PictureRadio, &CopyButton, &PreviousButton, &NextButton, &ViewMemo});
    // No entry is held yet, which is why Arrange tests bytes_ before using it.
    Arrange();
}

void TViewerForm::ShowEntry(std::shared_ptr<const Disk> disk, int side, const CatalogueEntry& entry) {
    disk_ = std::move(disk);
    // EntryBytes is given the disk by dereferencing disk_, so disk_ has to be set first.
    bytes_ = std::make_unique<EntryBytes>(*disk_, side, entry);
    loadAddress_ = entry.LoadAddress;
    length_ = entry.Length;
    SetCaption(ShownText(PathPart(entry.Name)));
    const ViewKind kind = ChooseView(*bytes_, loadAddress_, length_).Kind;
    BasicRadio.SetChecked(kind == ViewKind::Basic);
    TextRadio.SetChecked(kind == ViewKind::Text);
    HexRadio.SetChecked(kind == ViewKind::Hex);
    PictureRadio.SetChecked(kind == ViewKind::Picture);
    ShowAs(kind);
    Show();
    open_ = true;
}

// picture_ is set before anything else because Note and Arrange choose by it. Changing the kind
// drops every recorded page start, as those belong to the old view, and begins again at page 0.
void TViewerForm::ShowAs(ViewKind kind) {
    picture_ = kind == ViewKind::Picture;
    CopyButton.SetEnabled(!picture_);
    pageStarts_.clear();
    if (!picture_) {
        PictureBox.SetPicture(0, 0, {});
        pageStarts_.push_back(MakeView(kind, *bytes_, loadAddress_, {}));
        ShowPage(0);
        return;
    }
    const ScreenPicture screen = PictureOfScreen(*bytes_, loadAddress_, length_);
    PictureBox.SetPicture(screen.Drawn.Width, screen.Drawn.Height, screen.Drawn.Rgb);
    pictureNote_ = "Drawn as MODE " + std::to_string(screen.Mode.Mode) + " (" + screen.Mode.Reason + ").";
    // A picture has no text, so the last page's text is dropped from both text_ and the memo.
    text_.clear();
    ViewMemo.SetText(text_);
    NoteLabel.SetCaption(Note());
    PreviousButton.SetEnabled(false);
    NextButton.SetEnabled(false);
    Arrange();
}

// Reads from a clone, leaving the stored start unmoved so that the page can be shown again. The
// index must already have an entry in pageStarts_; Next is enabled only after the following start
// has been recorded.
void TViewerForm::ShowPage(std::size_t index) {
    page_ = index;
    const std::unique_ptr<ViewLines> view = pageStarts_[index]->Clone();
    const std::uint64_t start = view->Position();
    text_.clear();
    lastPage_ = true;
    // The size is tested between calls to Next, so a page ends where a call ended, at the first
    // position 65,536 bytes or more past its start, or earlier when the view runs out.
    while (view->Position() - start < PageBytes || view->Position() == start) {
        if (!view->Next(text_)) break;
    }
    std::string more;
    // Tries one more step on a throwaway clone, so view stays at the page's end and can be stored
    // as the next start. The size test stops a revisited page from adding its successor twice.
    if (view->Clone()->Next(more)) {
        lastPage_ = false;
        if (pageStarts_.size() == index + 1) pageStarts_.push_back(view->Clone());
    }
    pageEnd_ = view->Position();
    ViewMemo.SetText(text_);
    NoteLabel.SetCaption(Note());
    PreviousButton.SetEnabled(page_ > 0);
    NextButton.SetEnabled(!lastPage_);
    Arrange();
}

std::string TViewerForm::Note() const {
    std::string note = picture_ ? pictureNote_ : "";
    if (bytes_->CutShort()) {
        std::string cut = std::string(PastEndOfImageReason) + ": shown up to the end, " + std::to_string(bytes_->Size()) +
                          " of its " + std::to_string(length_) + " bytes.";
        // Going through unsigned char matters because toupper is undefined for negative values
        // other than EOF.
        cut.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(cut.front())));  // a sentence
        note += (note.empty() ? "" : " ") + cut;
    }
    // The picture test also guards the indexing below, since ShowAs leaves pageStarts_ empty for a
    // picture.
    if (bytes_->Size() > PageBytes && !picture_) {
        if (!note.empty()) note += ' ';
        note += "Bytes " + Grouped(pageStarts_[page_]->Position()) + " to " + Grouped(pageEnd_) + " of " +
                Grouped(bytes_->Size()) + " shown; Previous and Next show the rest.";
    }
    return note;
}

void TViewerForm::CopyButtonClick(TObject* /*Sender*/) { platform::SetClipboardText(text_); }

// Works downwards, with top moving past each row in use; rows and views not in use get zero size.
// With a note and page buttons top goes 41, 61, 90, so a 440-high client area leaves the view 342.
void TViewerForm::Arrange() {
    const int width = ClientWidth();
    const bool paged = bytes_ && bytes_->Size() > PageBytes && !picture_;
    const bool noted = bytes_ && !Note().empty();
    BasicRadio.SetBounds(Margin, Margin, 64, RowHeight);
    TextRadio.SetBounds(Margin + 72, Margin, 56, RowHeight);
    HexRadio.SetBounds(Margin + 136, Margin, 56, RowHeight);
    PictureRadio.SetBounds(Margin + 200, Margin, PictureRadioWidth, RowHeight);
    // Copy keeps to the right edge, at 557 when the width is 640, but stops at 296 below a width
    // of 379 so that it never slides over the Picture button.
    CopyButton.SetBounds(std::max(Margin + 288, width - Margin - CopyWidth), Margin, CopyWidth, RowHeight);
    int top = Margin + RowHeight + Margin;
    NoteLabel.SetBounds(Margin, top, std::max(0, width - 2 * Margin), noted ? NoteHeight : 0);
    if (noted) top += NoteHeight + Margin / 2;
    PreviousButton.SetBounds(Margin, top, paged ? PageButtonWidth : 0, paged ? RowHeight : 0);
    NextButton.SetBounds(Margin + PageButtonWidth + Margin, top, paged ? PageButtonWidth : 0, paged ? RowHeight : 0);
    if (paged) top += RowHeight + Margin / 2;
    const int viewWidth = std::max(0, width - 2 * Margin), viewHeight = std::max(0, ClientHeight() - top - Margin);
    ViewMemo.SetBounds(Margin, top, picture_ ? 0 : viewWidth, picture_ ? 0 : viewHeight);
    PictureBox.SetBounds(Margin, top, picture_ ? viewWidth : 0, picture_ ? viewHeight : 0);
}

}  // namespace nelkor
