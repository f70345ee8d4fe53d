/*
 * Keeps a copy of the offered disks and lists those that match the search box. Each change of the
 * search text rebuilds the list, together with a table that leads from a line back to its disk's
 * place in the offered choices. A double click or the button looks up the selected line there and
 * passes that place to OnChoose.
 */
#include "TDriveForm.h"

#include <algorithm>
#include <cctype>

#include "text/ShownText.h"
#include "WindowFonts.h"

namespace nelkor {

using platform::TObject;

namespace {

const char* const ChooserCaption = "Disks in ";

std::string Folded(std::string text) {
    // tolower is undefined for negative values other than EOF, so bytes above 127 must arrive as
    // unsigned char.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

TDriveForm::TDriveForm(TObject* owner)
    : TForm(owner), SearchEdit(*this, "SearchEdit"), DriveList(*this, "DriveList"), ShowButton(*this, "ShowButton") {
    SetFont(WindowFont);
    SetBorderStyle(platform::TFormBorderStyle::bsSingle);
    SetBorderIcons(platform::biSystemMenu);
    SetClientSize(353, 261);
    SearchEdit.SetBounds(8, 8, 337, 21);
    SearchEdit.OnChange = [this](TObject* /*sender*/) { Fill(); };
    DriveList.SetBounds(8, 36, 337, 186);
    DriveList.SetFont(FixedPitchFont);
    DriveList.SetColumns(1);
    DriveList.SetItemHeight(14);
    DriveList.OnDblClick = [this](TObject* /*sender*/) { Choose(); };
    ShowButton.SetBounds(270, 229, 75, 25);
    ShowButton.SetCaption("&Show");
    ShowButton.OnClick = [this](TObject* /*sender*/) { Choose(); };
    SetTabOrder({&SearchEdit, &DriveList, &ShowButton});
}

std::string TDriveForm::LineOf(const DiskLine& disk) {
    std::string line = disk.Names + "  " + disk.Format;
    if (!disk.Title.empty()) line += "  " + disk.Title;
    return ShownText(line);
}

void TDriveForm::Offer(const std::string& fileName, const DiskLines& choices, std::size_t chosen) {
    disks_ = choices.Disks;
    chosen_ = chosen;
    SetCaption(ChooserCaption + fileName);
    SearchEdit.SetText("");
    Fill();
    Show();
}

void TDriveForm::Fill() {
    const std::string wanted = Folded(SearchEdit.Text());
    DriveList.Clear();
    shown_.clear();
    for (std::size_t i = 0; i < disks_.size(); ++i) {
        const DiskLine& disk = disks_[i];
        if (disk.Format.empty()) continue;  // nothing to show of what is no disk
        // An empty search is found at position 0, so it keeps every disk that has a format.
        if (Folded(disk.Names + " " + disk.Title).find(wanted) == std::string::npos) continue;
        DriveList.Add(LineOf(disk));
        // shown_ has not grown yet, so its size is the index of the line just added.
        if (i == chosen_) DriveList.Select(static_cast<int>(shown_.size()));
        shown_.push_back(i);
    }
}

void TDriveForm::Choose() {
    for (std::size_t line = 0; line < shown_.size(); ++line) {
        if (!DriveList.Selected(static_cast<int>(line))) continue;
        chosen_ = shown_[line];
        if (OnChoose) OnChoose(chosen_);
        return;
    }
}

}  // namespace nelkor
