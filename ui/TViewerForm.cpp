#include "TViewerForm.h"

#include <algorithm>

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
constexpr int PictureRadioWidth = 72;

}  // namespace

TViewerForm::TViewerForm(TObject* owner)
    : TForm(owner),
      BasicRadio(*this, "BasicRadio"),
      TextRadio(*this, "TextRadio"),
      HexRadio(*this, "HexRadio"),
      CopyButton(*this, "CopyButton"),
      NoteLabel(*this, "NoteLabel"),
      ViewMemo(*this, "ViewMemo"),
      PictureRadio(*this, "PictureRadio"),
      PictureBox(*this, "PictureBox") {
    SetFont(WindowFont);
    SetBorderStyle(platform::TFormBorderStyle::bsSizeable);
    SetClientSize(640, 440);
    OnResize = [this](TObject* /*sender*/) { Arrange(); };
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
    ViewMemo.SetFont(ViewFont);
    SetTabOrder({&BasicRadio, &TextRadio, &HexRadio, &PictureRadio, &CopyButton, &ViewMemo});
    Arrange();
}

void TViewerForm::ShowEntry(const CatalogueEntry& entry, HeldBytes held) {
    bytes_ = std::move(held.Bytes);
    loadAddress_ = entry.LoadAddress;
    length_ = entry.Length;
    SetCaption(ShownText(PathPart(entry.Name)));
    cutNote_ = held.CutShort ? "The entry's data runs past the end of the disk image: shown up to the end, " +
                                   std::to_string(bytes_.size()) + " of its " + std::to_string(entry.Length) +
                                   " bytes."
                             : "";
    const EntryView view = AutoView(bytes_, loadAddress_, length_);
    BasicRadio.SetChecked(view.Kind == ViewKind::Basic);
    TextRadio.SetChecked(view.Kind == ViewKind::Text);
    HexRadio.SetChecked(view.Kind == ViewKind::Hex);
    PictureRadio.SetChecked(view.Kind == ViewKind::Picture);
    ShowAs(view.Kind);
    Show();
    open_ = true;
}

void TViewerForm::ShowAs(ViewKind kind) {
    picture_ = kind == ViewKind::Picture;
    std::string note = cutNote_;
    if (picture_) {
        const ScreenPicture screen = PictureOfScreen(bytes_, loadAddress_, length_);
        PictureBox.SetPicture(screen.Drawn.Width, screen.Drawn.Height, screen.Drawn.Rgb);
        note = "Drawn as MODE " + std::to_string(screen.Mode.Mode) + " (" + screen.Mode.Reason + ")." +
               (note.empty() ? "" : " " + note);
        text_.clear();
    } else {
        PictureBox.SetPicture(0, 0, {});
        text_ = ViewAs(kind, bytes_, loadAddress_).Text;
    }
    ViewMemo.SetText(text_);
    NoteLabel.SetCaption(note);
    CopyButton.SetEnabled(!picture_);
    Arrange();
}

void TViewerForm::CopyButtonClick(TObject* /*Sender*/) { platform::SetClipboardText(text_); }

void TViewerForm::Arrange() {
    const int width = ClientWidth();
    BasicRadio.SetBounds(Margin, Margin, 64, RowHeight);
    TextRadio.SetBounds(Margin + 72, Margin, 56, RowHeight);
    HexRadio.SetBounds(Margin + 136, Margin, 56, RowHeight);
    PictureRadio.SetBounds(Margin + 200, Margin, PictureRadioWidth, RowHeight);
    CopyButton.SetBounds(std::max(Margin + 288, width - Margin - CopyWidth), Margin, CopyWidth, RowHeight);
    int top = Margin + RowHeight + Margin;
    const bool noted = picture_ || !cutNote_.empty();
    NoteLabel.SetBounds(Margin, top, std::max(0, width - 2 * Margin), noted ? NoteHeight : 0);
    if (noted) top += NoteHeight + Margin / 2;
    const int viewWidth = std::max(0, width - 2 * Margin), viewHeight = std::max(0, ClientHeight() - top - Margin);
    ViewMemo.SetBounds(Margin, top, picture_ ? 0 : viewWidth, picture_ ? 0 : viewHeight);
    PictureBox.SetBounds(Margin, top, picture_ ? viewWidth : 0, picture_ ? viewHeight : 0);
}

}  // namespace nelkor
