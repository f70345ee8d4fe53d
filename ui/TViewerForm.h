// A window that shows one entry's bytes as a BASIC listing, text,
// hexadecimal or a picture of the screen they were saved from, with the
// kind that suits them chosen first. It holds its own
// copy of the bytes, reads nothing more from the disk and writes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Catalogue.h"
#include "model/Disk.h"
#include "views/EntryView.h"
#include "platform/Button.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Memo.h"
#include "platform/PictureBox.h"
#include "platform/RadioButton.h"

namespace nelkor {

class TViewerForm : public platform::TForm {
public:
    platform::TRadioButton BasicRadio;
    platform::TRadioButton TextRadio;
    platform::TRadioButton HexRadio;
    platform::TButton CopyButton;
    platform::TLabel NoteLabel;
    platform::TMemo ViewMemo;
    platform::TRadioButton PictureRadio;
    platform::TPictureBox PictureBox;

    explicit TViewerForm(platform::TObject* owner);

    // Shows held, what the image holds of entry, in the kind AutoView picks,
    // captioned with the entry's name. A note says when held is cut short,
    // and which mode a picture is drawn in and why.
    void ShowEntry(const CatalogueEntry& entry, HeldBytes held);
    // Whether the window is on the screen: shown, and not closed since.
    bool IsOpen() const { return open_; }

private:
    void ShowAs(ViewKind kind);
    void CopyButtonClick(platform::TObject* Sender);
    // Places the controls for the client area's size: the kinds and Copy
    // along the top, the note below them, the text or the picture filling
    // the rest.
    void Arrange();

    std::vector<std::uint8_t> bytes_;
    std::uint32_t loadAddress_ = 0;
    std::uint32_t length_ = 0;
    std::string text_;  // the view on show, when it is in words
    std::string cutNote_;  // when the image ends before the entry does
    bool picture_ = false;  // the picture on show, not text_
    bool open_ = false;
};

}  // namespace nelkor
