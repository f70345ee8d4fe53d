#include "TMainForm.h"

#include <cerrno>
#include <filesystem>

#include "model/DiskFile.h"
#include "model/ExtractAll.h"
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

// One box at the end of a whole disk's saving: how many files were saved,
// then each skipped and each failed with its reason, a few of each named.
std::string WholeDiskSummary(const std::string& folder, std::uint64_t saved, const std::vector<std::string>& skipped,
                             const std::vector<std::string>& failed) {
    constexpr std::size_t Named = 12;
    std::string text = "Saved " + std::to_string(saved) + (saved == 1 ? " file" : " files") + " into " + folder + ".";
    const auto list = [&](const std::vector<std::string>& lines, const std::string& what) {
        if (lines.empty()) return;
        text += "\n\n" + std::to_string(lines.size()) + " " + what + ":";
        for (std::size_t i = 0; i < lines.size() && i < Named; ++i) text += "\n" + lines[i];
        if (lines.size() > Named) text += "\n… and " + std::to_string(lines.size() - Named) + " more";
    };
    list(skipped, "skipped");
    list(failed, "failed");
    return text;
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
      SaveDiskDialog(*this),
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

    SaveDiskDialog.Title = "Save the whole disk into a folder";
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
    HeldFileName = FileNameOf(path);
    ShowChosenDisk(ChosenDisk);
}

bool TMainForm::OpenDisk(const std::string& path) {
    ReleaseDisk();  // two images are never held at once
    Result<DiskFile> file = DiskFile::Open(path);
    if (!file) return false;
    HeldFile.emplace(std::move(*file));
    Choices = ListDiskLines(*HeldFile, std::nullopt, UnitLines::Each);
    // A file that holds several disks shows its first, on its first drive.
    for (std::size_t choice = 0; choice < Choices.Disks.size(); ++choice) {
        if (!Choices.Disks[choice].Format.empty() && HoldChosenDisk(choice)) return true;
    }
    ReleaseDisk();
    return false;
}

bool TMainForm::HoldChosenDisk(std::size_t choice) {
    const DiskLine& disk = Choices.Disks[choice];
    Result<OpenedDisk> opened = HeldFile->OpenDisk(disk.Item);
    if (!opened || disk.Unit >= static_cast<int>(opened->Read.Units().size())) return false;
    DiskImage = std::make_shared<const Disk>(std::move(opened->Read));
    ChosenDisk = choice;
    ShownSide = disk.Unit;
    DiskType = DiskImage->HasDirectories() ? AdfsDisk : DfsDisk;
    CurrentDir = static_cast<std::int32_t>(DiskImage->RootSector());
    return true;
}

void TMainForm::ShowChosenDisk(std::size_t choice) {
    if (!HoldChosenDisk(choice)) {
        Application.MessageBox("Could not open " + ShownText(Choices.Disks[choice].Names) + ".", Application.Title(),
                               platform::TMessageIcon::Warning);
        return;
    }
    // Where the file holds several disks, the caption names the one on show as a path names it.
    const std::string disk = DisksIn(Choices) > 1 ? " " + ShownText(Choices.Disks[choice].Names) : "";
    SetCaption(HeldFileName + disk + " - " + WindowCaption);
    ShowCatalogue();
}

void TMainForm::ChooseDisk() {
    if (!DiskImage || DisksIn(Choices) < 2) return;  // one disk: nothing to choose
    if (!DriveChooser) {
        DriveChooser = std::make_unique<TDriveForm>(this);
        DriveChooser->OnChoose = [this](std::size_t choice) { ShowChosenDisk(choice); };
        PlaceBesideThis(*DriveChooser);
    }
    DriveChooser->Offer(HeldFileName, Choices, ChosenDisk);
}

void TMainForm::ReleaseDisk() {
    DiskImage.reset();
    HeldFile.reset();
    Choices = {};
    ChosenDisk = 0;
    ShownSide = 0;
    if (DriveChooser) DriveChooser->Close();  // its disks are those of the file released
}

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
    PlaceBesideThis(viewer);
    viewer.ShowEntry(DiskImage, ShownSide, entry);
}

void TMainForm::PlaceBesideThis(platform::TForm& form) {
    // Beside this window, never over it, where the screen has room.
    const platform::TRect frame = form.Frame();
    const platform::TRect place = PlaceBeside(Frame(), frame.Width, frame.Height, WorkArea());
    form.SetPlace(place.Left, place.Top);
    if (place.Width < frame.Width || place.Height < frame.Height) {
        form.SetClientSize(form.ClientWidth() - (frame.Width - place.Width),
                           form.ClientHeight() - (frame.Height - place.Height));
    }
}

void TMainForm::ListBox1KeyDown(TObject* Sender, platform::TKey Key) {
    // F4 offers the disks of the file, where it holds several; F2 saves the disk on show whole.
    if (Key == platform::TKey::F4) {
        ChooseDisk();
        return;
    }
    if (Key == platform::TKey::F2) {
        SaveWholeDisk();
        return;
    }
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

void TMainForm::SaveWholeDisk() {
    if (!DiskImage) return;
    if (!SaveDiskDialog.Execute()) return;
    const bool withInf = Application.Ask("Write a .inf file beside each file, with its load and execution addresses?",
                                         Application.Title());
    const std::shared_ptr<const Disk> disk = DiskImage;  // held while it is written
    std::vector<std::string> skipped;
    std::vector<std::string> failed;
    const ExtractAllSummary summary = ExtractAll(
        *disk, {ShownSide}, SaveDiskDialog.FolderName, {withInf, false}, [&](const ExtractionProblem& problem) {
            if (problem.Refused && problem.Refused->Error == EEXIST) {
                skipped.push_back(ShownText(problem.Subject) + ": " + problem.Target + " already exists, kept");
            } else if (problem.Refused) {
                failed.push_back(ShownText(problem.Subject) + ": " + problem.Target + ": " + problem.Refused->Reason);
            } else {
                failed.push_back(ShownText(problem.Subject) + ": " + problem.Reason);
            }
        });
    Application.MessageBox(WholeDiskSummary(SaveDiskDialog.FolderName, summary.Files, skipped, failed),
                           Application.Title(),
                           failed.empty() ? platform::TMessageIcon::None : platform::TMessageIcon::Warning);
}

void TMainForm::About1Click(TObject* /*Sender*/) {
    Application.MessageBox(AboutText, "Nelkor disk content extractor v1.0", platform::TMessageIcon::None);
}

void TMainForm::Exit1Click(TObject* /*Sender*/) { Close(); }

void TMainForm::FormClose(TObject* /*Sender*/, platform::TCloseAction& /*Action*/) {
    ReleaseDisk();
}

}  // namespace nelkor
