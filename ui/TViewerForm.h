// A window that shows one entry's bytes as a BASIC listing, text,
// hexadecimal or a picture of the screen they were saved from, with the
// kind that suits them chosen first. It shares the
// disk it was opened from (so another image opened in the main window
// leaves it as it was), reads the entry's bytes from there a piece at a
// time and writes nothing. An entry of more than a page's bytes (64 KiB) is
// shown a page at a time, Previous and Next moving between the pages, so
// that an entry of any size opens at once and in little memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Catalogue.h"
#include "model/Disk.h"
#include "model/EntryBytes.h"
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
    platform::TButton PreviousButton;
    platform::TButton NextButton;
    platform::TRadioButton PictureRadio;
    platform::TPictureBox PictureBox;

    // The entry bytes a page of the view shows at most.
    static constexpr std::uint64_t PageBytes = 64 * 1024;

    explicit TViewerForm(platform::TObject* owner);

    // Shows what the image holds of entry on side of disk, in the kind
    // ChooseView picks, captioned with the entry's name. A note says when
    // the image ends before the entry does, which bytes a page shows, and
    // in which mode a picture is drawn and why.
    void ShowEntry(std::shared_ptr<const Disk> disk, int side, const CatalogueEntry& entry);
    // Whether the window is on the screen: shown, and not closed since.
    bool IsOpen() const { return open_; }

private:
    void ShowAs(ViewKind kind);
    // Shows page index of the view, the pages before it having been shown.
    void ShowPage(std::size_t index);
    void CopyButtonClick(platform::TObject* Sender);
    std::string Note() const;
    // Places the controls for the client area's size: the kinds and Copy
    // along the top, the note and the page buttons below them, the text or
    // the picture filling the rest.
    void Arrange();

    std::shared_ptr<const Disk> disk_;
    std::unique_ptr<EntryBytes> bytes_;
    std::uint32_t loadAddress_ = 0;
    std::uint64_t length_ = 0;
    // The view at the start of each page reached so far.
    std::vector<std::unique_ptr<ViewLines>> pageStarts_;
    std::size_t page_ = 0;
    std::uint64_t pageEnd_ = 0;  // the entry bytes up to the end of the page on show
    bool lastPage_ = true;
    std::string text_;  // the page on show
    bool picture_ = false;     // the picture on show, in place of text_
    std::string pictureNote_;  // its mode and why
    bool open_ = false;
};

}  // namespace nelkor
