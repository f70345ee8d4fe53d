#include "TViewerForm.h"

#include <algorithm>

#include "text/ShownText.h"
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

}  // namespace

TViewerForm::TViewerForm(TObject* owner)
    : TForm(owner),
      BasicRadio(*this, "BasicRadio"),
      TextRadio(*this, "TextRadio"),
      HexRadio(*this, "HexRadio"),
      CopyButton(*this, "CopyButton"),
      NoteLabel(*this, "NoteLabel"),
      ViewMemo(*this, "ViewMemo") {
    SetFont(WindowFont);
    SetBorderStyle(platform::TFormBorderStyle::bsSizeable);
    SetClientSize(640, 440);
    OnResize = [this](TObject* /*sender*/) { Arrange(); };
    OnClose = [this](TObject* /*sender*/, platform::TCloseAction& /*action*/) { open_ = false; };

    BasicRadio.SetCaption("&BASIC");
    TextRadio.SetCaption("&Text");
    HexRadio.SetCaption("&Hex");
    BasicRadio.OnClick = [this](TObject* /*sender*/) { ShowAs(ViewKind::Basic); };
    TextRadio.OnClick = [this](TObject* /*sender*/) { ShowAs(ViewKind::Text); };
    HexRadio.OnClick = [this](TObject* /*sender*/) { ShowAs(ViewKind::Hex); };
    CopyButton.SetCaption("&Copy");
    CopyButton.OnClick = [this](TObject* sender) { CopyButtonClick(sender); };
    ViewMemo.SetFont(ViewFont);
    SetTabOrder({&BasicRadio, &TextRadio, &HexRadio, &CopyButton, &ViewMemo});
    Arrange();
}

void TViewerForm::ShowEntry(const CatalogueEntry& entry, HeldBytes held) {
    bytes_ = std::move(held.Bytes);
    loadAddress_ = entry.LoadAddress;
    SetCaption(ShownText(PathPart(entry.Name)));
    noted_ = held.CutShort;
    NoteLabel.SetCaption(noted_ ? "The entry's data runs past the end of the disk image: shown up to the end, " +
                                      std::to_string(bytes_.size()) + " of its " + std::to_string(entry.Length) +
                                      " bytes."
                                : "");
    const EntryView view = AutoView(bytes_, loadAddress_, entry.Length);
    BasicRadio.SetChecked(view.Kind == ViewKind::Basic);
    TextRadio.SetChecked(view.Kind == ViewKind::Text);
    HexRadio.SetChecked(view.Kind == ViewKind::Hex);
    text_ = view.Text;
    ViewMemo.SetText(text_);
    Arrange();
    Show();
    open_ = true;
}

void TViewerForm::ShowAs(ViewKind kind) {
    text_ = ViewAs(kind, bytes_, loadAddress_).Text;
    ViewMemo.SetText(text_);
}

void TViewerForm::CopyButtonClick(TObject* /*Sender*/) { platform::SetClipboardText(text_); }

void TViewerForm::Arrange() {
    const int width = ClientWidth();
    BasicRadio.SetBounds(Margin, Margin, 64, RowHeight);
    TextRadio.SetBounds(Margin + 72, Margin, 56, RowHeight);
    HexRadio.SetBounds(Margin + 136, Margin, 56, RowHeight);
    CopyButton.SetBounds(std::max(Margin + 200, width - Margin - CopyWidth), Margin, CopyWidth, RowHeight);
    int top = Margin + RowHeight + Margin;
    NoteLabel.SetBounds(Margin, top, std::max(0, width - 2 * Margin), noted_ ? NoteHeight : 0);
    if (noted_) top += NoteHeight + Margin / 2;
    ViewMemo.SetBounds(Margin, top, std::max(0, width - 2 * Margin), std::max(0, ClientHeight() - top - Margin));
}

}  // namespace nelkor
