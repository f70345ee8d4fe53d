#include "TMainForm.h"

#include <filesystem>

#include "model/DiskFile.h"
#include "model/Extraction.h"
#include "text/HostNames.h"
#include "text/ShownText.h"
#include "WindowFonts.h"
#include "WindowPlace.h"
#include "platform/Application.h"

namespace nelkor {

using platform::Application;
using platform::TObject;

TMainForm* MainForm = nullptr;

namespace {

const char* const WindowCaption = "Nelkor disk content-extractor";

constexpr char AdfsDisk = 'A';
constexpr char DfsDisk = 'D';
constexpr std::int32_t AdfsRoot = 2;
// The window shows drive 0: side 0 of a double-sided DFS disk, the first
// volume of a disk of volumes.
constexpr int ShownSide = 0;

const char* const AboutText =
    "Displays Nelkor disk catologs (from disk\n"
    "images), and enables contained files\n"
    "to be saved to the Windows environment.\n"
    "\n"
    "Nelkor disk investigator developers\n"
    "https://nelkor-disk.example.org";

// The file's name and extension: the path's last component, cut where the
// host's paths are ('\\' as well as '/' on Windows). The path is UTF-8.
std::string FileNameOf(const std::string& path) {
    const std::u8string name = std::filesystem::path(std::u8string(path.begin(), path.end())).filename().u8string();
    return {name.begin(), name.end()};
}

void ReportSaveFailure(const std::string& what, const std::string& reason) {
    Application.MessageBox("Could not save " + what + ":\n" + reason + ".", Application.Title(),
                           platform::TMessageIcon::Warning);
}

}  // namespace

TMainForm::TMainForm(TObject* owner)
    : TForm(owner),
      MainMenu1(*this),
      File1("File1", "&File"),
      OpenNelkordisk1("OpenNelkordisk1", "&Open Nelkor disk"),
      N1("N1", "-"),
      Exit1("Exit1", "&Exit"),
      Help1("Help1", "&Help"),
      About1("About1", "&About"),
      OpenDiskDialog(*this),
      ListBox1(*this, "ListBox1"),
      Edit1(*this, "Edit1"),
      Edit2(*this, "Edit2"),
      Button2(*this, "Button2"),
      SaveNelkorfileDialog(*this),
      Label1(*this, "Label1"),
      Button1(*this, "Button1"),
      PopupMenu1(*this, "PopupMenu1"),
      View1("View1", "&View"),
      SaveToWin1("SaveToWin1", "&Save to Win…") {
    // The window: fixed size, minimise but no maximise, at its designed place.
    SetPlace(292, 156);
    SetClientSize(353, 317);
    SetBorderStyle(platform::TFormBorderStyle::bsSingle);
    SetBorderIcons(platform::biSystemMenu | platform::biMinimize);
    SetFont(WindowFont);
    SetMenu(MainMenu1);
    OnClose = [this](TObject* sender, platform::TCloseAction& action) { FormClose(sender, action); };
    OnDropFile = [this](TObject* /*sender*/, const std::string& path) { OpenImageFile(path); };

    MainMenu1.Add(File1);
    File1.Add(OpenNelkordisk1);
    File1.Add(N1);
    File1.Add(Exit1);
    MainMenu1.Add(Help1);
    Help1.Add(About1);
    OpenNelkordisk1.OnClick = [this](TObject* sender) { OpenNelkordisk1Click(sender); };
    Exit1.OnClick = [this](TObject* sender) { Exit1Click(sender); };
    About1.OnClick = [this](TObject* sender) { About1Click(sender); };

    OpenDiskDialog.Title = "Open Nelkor disk image";
    // ADFS .adf first, then DFS .img; then the other names that images go
    // by, so that those files can be seen too.
    OpenDiskDialog.Filter =
        "ADFS disk image (*.adf)|*.adf|DFS disk image (*.img)|*.img|"
        "DFS disk image (*.ssd *.dsd)|*.ssd;*.dsd|ADFS disk image (*.adl *.adm *.ads)|*.adl;*.adm;*.ads";
    OpenDiskDialog.FilterIndex = 1;
    OpenDiskDialog.Options = platform::ofHideReadOnly | platform::ofPathMustExist | platform::ofFileMustExist;

    SaveNelkorfileDialog.Options = platform::ofOverwritePrompt | platform::ofHideReadOnly |
                                   platform::ofPathMustExist | platform::ofNoReadOnlyReturn;

    // Along the top the title box and the format label; below them the
    // list with the two buttons to its right; along the bottom the details.
    Edit1.SetBounds(8, 8, 177, 21);
    Edit1.SetReadOnly(true);
    Label1.SetBounds(192, 8, 3, 13);
    ListBox1.SetBounds(24, 32, 233, 249);
    ListBox1.SetFont(FixedPitchFont);
    ListBox1.SetColumns(2);
    ListBox1.SetItemHeight(14);
    ListBox1.OnClick = [this](TObject* sender) { ListBox1Click(sender); };
    ListBox1.OnDblClick = [this](TObject* sender) { ListBox1DblClick(sender); };
    ListBox1.OnKeyDown = [this](TObject* sender, platform::TKey key) { ListBox1KeyDown(sender, key); };
    Button2.SetBounds(272, 72, 75, 25);
    Button2.SetCaption("&Up a directory");
    Button2.SetEnabled(false);
    Button2.OnClick = [this](TObject* sender) { Button2Click(sender); };
    Button1.SetBounds(272, 120, 75, 25);
    Button1.SetCaption("&Save to Win");
    Button1.SetEnabled(false);
    Button1.OnClick = [this](TObject* sender) { Button1Click(sender); };
    PopupMenu1.Add(View1);
    PopupMenu1.Add(SaveToWin1);
    PopupMenu1.OnPopup = [this](TObject* sender) { PopupMenu1Popup(sender); };
    View1.OnClick = [this](TObject* sender) { View1Click(sender); };
    SaveToWin1.OnClick = [this](TObject* sender) { Button1Click(sender); };
    ListBox1.SetPopupMenu(PopupMenu1);
    Edit2.SetBounds(8, 288, 337, 22);
    Edit2.SetFont(FixedPitchFont);
    SetTabOrder({&ListBox1, &Edit1, &Edit2, &Button2, &Button1});

    SetCaption(WindowCaption);
}

TMainForm::~TMainForm() = default;

void TMainForm::OpenNelkordisk1Click(TObject* /*Sender*/) {
    if (OpenDiskDialog.Execute()) OpenImageFile(OpenDiskDialog.FileName);
}

void TMainForm::OpenImageFile(const std::string& path) {
    if (!OpenDisk(path)) {
        Edit1.SetText("Failed");
        // No image is held now: nothing may act on the listing until the
        // next successful load.
        Button1.SetEnabled(false);
        Button2.SetEnabled(false);
        return;
    }
    SetCaption(FileNameOf(path) + " - " + WindowCaption);
    ShowCatalogue();
}

bool TMainForm::OpenDisk(const std::string& path) {
    ReleaseDisk();  // two images are never held at once
    // A file that holds several disks shows its first, on its first drive.
    const Result<DiskFile> file = DiskFile::Open(path);
    if (!file || file->Disks().empty()) return false;
    Result<OpenedDisk> opened = file->OpenDisk(file->Disks().front());
    if (!opened) return false;
    DiskImage = std::make_shared<const Disk>(std::move(opened->Read));
    DiskType = DiskImage->HasDirectories() ? AdfsDisk : DfsDisk;
    CurrentDir = static_cast<std::int32_t>(DiskImage->RootSector());
    return true;
}

void TMainForm::ReleaseDisk() { DiskImage.reset(); }

std::int32_t TMainForm::ParentDirectory() const {
    // The listing on show was read from the directory at CurrentDir, and the
    // image never changes: its parent pointer is the one that directory holds.
    return static_cast<std::int32_t>(Catalogue.Parent.value_or(0));
}

bool TMainForm::UpAllowed() const { return DiskType == AdfsDisk && CurrentDir > AdfsRoot; }

void TMainForm::ShowCatalogue() {
    // The disk itself knows DFS from ADFS: the catalogue, or the directory at CurrentDir.
    Catalogue = DiskImage->List(ShownSide, static_cast<std::uint32_t>(CurrentDir));
    Label1.SetCaption("[" + std::string(DiskImage->FormatName()) + "]");
    Button2.SetEnabled(UpAllowed());
    // Control characters of the disk's texts are drawn as '?'.
    Edit1.SetText(ShownText(Catalogue.Title));
    ListBox1.Clear();
    Edit2.SetText("");
    for (const CatalogueEntry& entry : Catalogue.Entries) ListBox1.Add(ShownText(ListLine(entry)));
}

std::int16_t TMainForm::SelectedIndex() {
    auto n = static_cast<std::int16_t>(ListBox1.Count());
    do {
        --n;
        if (ListBox1.Selected(n)) break;
    } while (n > 0);
    return n;
}

void TMainForm::ListBox1Click(TObject* /*Sender*/) {
    const CatalogueEntry entry = Catalogue.Entries[SelectedIndex()];
    Edit2.SetText(ShownText(DetailLine(entry)));
    Button1.SetEnabled(FileActionsOffered(entry));
}

bool TMainForm::FileActionsOffered(const CatalogueEntry& entry) const {
    // After a failed load no image is held, so there is nothing to save or view.
    return !IsDirectory(entry) && DiskImage != nullptr;
}

void TMainForm::PopupMenu1Popup(TObject* /*Sender*/) {
    // The menu acts on the line selected; with none, or none to select, on nothing.
    const bool offered = ListBox1.Count() > 0 && ListBox1.Selected(SelectedIndex()) &&
                         FileActionsOffered(Catalogue.Entries[SelectedIndex()]);
    View1.SetEnabled(offered);
    SaveToWin1.SetEnabled(offered);
}

void TMainForm::View1Click(TObject* /*Sender*/) {
    const CatalogueEntry entry = Catalogue.Entries[SelectedIndex()];
    if (!FileActionsOffered(entry)) return;
    std::erase_if(Viewers, [](const std::unique_ptr<TViewerForm>& viewer) { return !viewer->IsOpen(); });
    TViewerForm& viewer = *Viewers.emplace_back(std::make_unique<TViewerForm>(this));
    // Beside this window, never over it, where the screen has room.
    const platform::TRect frame = viewer.Frame();
    const platform::TRect place = PlaceBeside(Frame(), frame.Width, frame.Height, WorkArea());
    viewer.SetPlace(place.Left, place.Top);
    if (place.Width < frame.Width || place.Height < frame.Height) {
        viewer.SetClientSize(viewer.ClientWidth() - (frame.Width - place.Width),
                             viewer.ClientHeight() - (frame.Height - place.Height));
    }
    viewer.ShowEntry(DiskImage, ShownSide, entry);
}

void TMainForm::ListBox1KeyDown(TObject* Sender, platform::TKey Key) {
    // F3 views the line selected, as View does, when View is offered.
    if (Key != platform::TKey::F3 || ListBox1.Count() == 0 || !ListBox1.Selected(SelectedIndex())) return;
    View1Click(Sender);
}

void TMainForm::ListBox1DblClick(TObject* /*Sender*/) {
    const std::int16_t i = SelectedIndex();
    if (!DiskImage) return;  // the listing is of an image no longer held
    if (IsDirectory(Catalogue.Entries[i])) {
        CurrentDir = static_cast<std::int32_t>(Catalogue.Entries[i].StartSector);  // entering the directory
        ShowCatalogue();
    } else {
        SaveEntryAs(Catalogue.Entries[i]);
    }
}

void TMainForm::Button2Click(TObject* /*Sender*/) {
    if (DiskType != AdfsDisk || !DiskImage) return;
    CurrentDir = ParentDirectory();
    ShowCatalogue();
}

void TMainForm::Button1Click(TObject* /*Sender*/) { SaveEntryAs(Catalogue.Entries[SelectedIndex()]); }

void TMainForm::SaveEntryAs(CatalogueEntry entry) {
    // No path could hold bytes the image does not have: say so before asking.
    if (!DiskImage || !DiskImage->Holds(ShownSide, entry)) {
        ReportSaveFailure(ShownText(PathPart(entry.Name)), std::string(PastEndOfImageReason));
        return;
    }
    // Offered: one file name in the dialog's folder, whatever the disk calls the entry.
    SaveNelkorfileDialog.FileName = HostName(entry.Name);
    if (!SaveNelkorfileDialog.Execute()) return;
    const std::string path = SaveNelkorfileDialog.FileName;
    // The dialog has asked before replacing a file; a link the user picked is followed.
    const Result<void> saved =
        SaveEntry(*DiskImage, ShownSide, entry, path, ExistingTarget::Replace, LinkAtTarget::Follow);
    if (!saved) ReportSaveFailure(path, saved.Reason());
}

void TMainForm::About1Click(TObject* /*Sender*/) {
    Application.MessageBox(AboutText, "Nelkor disk content extractor v1.0", platform::TMessageIcon::None);
}

void TMainForm::Exit1Click(TObject* /*Sender*/) { Close(); }

void TMainForm::FormClose(TObject* /*Sender*/, platform::TCloseAction& /*Action*/) {
    ReleaseDisk();
}

}  // namespace nelkor
