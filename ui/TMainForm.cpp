#include "TMainForm.h"

#include "AdfsDirectory.h"
#include "CatalogueWalk.h"
#include "DfsCatalogue.h"
#include "Extraction.h"
#include "platform/Application.h"

namespace nelkor {

using platform::Application;
using platform::TObject;

TMainForm* MainForm = nullptr;

namespace {

const char* const WindowCaption = "Nelkor disk content-extractor";

const platform::TFont WindowFont{"MS Sans Serif", -11};
const platform::TFont FixedPitchFont{"Courier New", -11};

const char* const AboutText =
    "Displays Nelkor disk catologs (from disk\n"
    "images), and enables contained files\n"
    "to be saved to the Windows environment.\n"
    "\n"
    "Nelkor disk investigator developers\n"
    "https://nelkor-disk.example.org";

// The file's name and extension: the path's last component.
std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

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
      Button1(*this, "Button1") {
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
    OpenDiskDialog.Filter = "ADFS disk image (*.adf)|*.adf|DFS disk image (*.img)|*.img";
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
    Button2.SetBounds(272, 72, 75, 25);
    Button2.SetCaption("&Up a directory");
    Button2.SetEnabled(false);
    Button2.OnClick = [this](TObject* sender) { Button2Click(sender); };
    Button1.SetBounds(272, 120, 75, 25);
    Button1.SetCaption("&Save to Win");
    Button1.SetEnabled(false);
    Button1.OnClick = [this](TObject* sender) { Button1Click(sender); };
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
    if (!OpenDisk(path, DiskImage, DiskType, CurrentDir)) {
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

void TMainForm::ShowCatalogue() {
    if (DiskType == AdfsDisk) {
        ReadAdfsDirectory(DiskImage, CurrentDir, Catalogue);
        Label1.SetCaption("[ADFS]");
        Button2.SetEnabled(UpAllowed(DiskType, CurrentDir));
    } else {
        ReadDfsCatalogue(DiskImage, Catalogue);
        Label1.SetCaption("[DFS]");
        Button2.SetEnabled(false);
    }
    Edit1.SetText(Catalogue.DiskTitle);
    ListBox1.Clear();
    Edit2.SetText("");
    for (std::int32_t k = 0; k < Catalogue.EntryCount; ++k) ListBox1.Add(ListLine(Catalogue.Entries[k]));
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
    Edit2.SetText(DetailLine(entry));
    // After a failed load no image is held, so there is nothing to save.
    Button1.SetEnabled(!IsDirectory(entry) && DiskImage.Held());
}

void TMainForm::ListBox1DblClick(TObject* /*Sender*/) {
    const std::int16_t i = SelectedIndex();
    if (!DiskImage.Held()) return;  // the listing is of an image no longer held
    if (IsDirectory(Catalogue.Entries[i])) {
        CurrentDir = EnterDirectory(Catalogue.Entries[i]);
        ShowCatalogue();
    } else {
        SaveEntryAs(Catalogue.Entries[i]);
    }
}

void TMainForm::Button2Click(TObject* /*Sender*/) {
    if (DiskType != AdfsDisk) return;
    CurrentDir = ParentDirectory(DiskImage, CurrentDir);
    ShowCatalogue();
}

void TMainForm::Button1Click(TObject* /*Sender*/) { SaveEntryAs(Catalogue.Entries[SelectedIndex()]); }

void TMainForm::SaveEntryAs(CatalogueEntry entry) {
    // No path could hold bytes the image does not have: say so before asking.
    if (!EntryFitsImage(DiskImage, entry)) {
        ReportSaveFailure(PathPart(entry.Name), "its data runs past the end of the disk image");
        return;
    }
    SaveNelkorfileDialog.FileName = entry.Name;
    if (!SaveNelkorfileDialog.Execute()) return;
    const std::string path = SaveNelkorfileDialog.FileName;
    // The dialog has asked before replacing a file.
    const SaveResult saved = SaveEntry(DiskImage, entry, path, ExistingTarget::Replace);
    if (!saved.Ok()) ReportSaveFailure(path, saved.Reason);
}

void TMainForm::About1Click(TObject* /*Sender*/) {
    Application.MessageBox(AboutText, "Nelkor disk content extractor v1.0", platform::TMessageIcon::None);
}

void TMainForm::Exit1Click(TObject* /*Sender*/) { Close(); }

void TMainForm::FormClose(TObject* /*Sender*/, platform::TCloseAction& /*Action*/) {
    if (DiskImage.Held()) ReleaseDisk(DiskImage);
}

}  // namespace nelkor
