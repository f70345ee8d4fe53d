// The program's one window: the disk's title and format, its catalogue
// list, the selected entry's details, and the buttons to go up a directory
// and to save an entry. It holds the whole state of the program.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Catalogue.h"
#include "model/Disk.h"
#include "model/DiskLines.h"
#include "model/DiskFile.h"
#include "platform/Button.h"
#include "platform/Edit.h"
#include "platform/FileDialog.h"
#include "platform/FolderDialog.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/Menu.h"
#include "platform/PopupMenu.h"
#include "TDriveForm.h"
#include "TViewerForm.h"

namespace nelkor {

class TMainForm : public platform::TForm {
public:
    platform::TMainMenu MainMenu1;
    platform::TMenuItem File1;
    platform::TMenuItem OpenNelkordisk1;
    platform::TMenuItem N1;
    platform::TMenuItem Exit1;
    platform::TMenuItem Help1;
    platform::TMenuItem About1;
    platform::TOpenDialog OpenDiskDialog;
    platform::TListBox ListBox1;
    platform::TEdit Edit1;
    platform::TEdit Edit2;
    platform::TButton Button2;
    platform::TSaveDialog SaveNelkorfileDialog;
    // Where a whole disk is saved: a folder.
    platform::TFolderDialog SaveDiskDialog;
    platform::TLabel Label1;
    platform::TButton Button1;
    // Over the list: the entry of the line selected viewed, or saved.
    platform::TPopupMenu PopupMenu1;
    platform::TMenuItem View1;
    platform::TMenuItem SaveToWin1;

    void OpenNelkordisk1Click(platform::TObject* Sender);
    void FormClose(platform::TObject* Sender, platform::TCloseAction& Action);
    void ListBox1Click(platform::TObject* Sender);
    void ListBox1DblClick(platform::TObject* Sender);
    void Button2Click(platform::TObject* Sender);
    void About1Click(platform::TObject* Sender);
    void Exit1Click(platform::TObject* Sender);
    void Button1Click(platform::TObject* Sender);
    void PopupMenu1Popup(platform::TObject* Sender);
    void View1Click(platform::TObject* Sender);
    void ListBox1KeyDown(platform::TObject* Sender, platform::TKey Key);

    explicit TMainForm(platform::TObject* owner);
    ~TMainForm() override;

    // Opens the image at path as File, Open does with the path its dialog
    // chose; also for an image named at start or dropped on the window.
    void OpenImageFile(const std::string& path);

private:
    // The file open and the disks it holds, each as the chooser offers it;
    // none before the first load and after a failed one.
    std::optional<DiskFile> HeldFile;
    std::string HeldFileName;
    DiskLines Choices;
    // The choice on show, and the catalogue of its disk that it is.
    std::size_t ChosenDisk = 0;
    int ShownSide = 0;
    // The disk held, or none: before the first load and after a failed one.
    std::shared_ptr<const nelkor::Disk> DiskImage;  // shared with the viewers opened on it
    // The sector of the ADFS directory on show; 0 on DFS.
    std::int32_t CurrentDir = 0;
    // 'A' for ADFS, 'D' for DFS, the zero character before the first load.
    char DiskType = '\0';
    // The listing on show; it stays after a failed load.
    nelkor::Listing Catalogue;

    // Releases the disk held, then reads the file at path. On success sets
    // DiskType and CurrentDir (the ADFS root, or 0) and returns true; on
    // failure no disk is held and both keep their values.
    bool OpenDisk(const std::string& path);
    // Holds the disk of choice and the catalogue of it that the choice is;
    // false when it cannot be opened, leaving what was held.
    bool HoldChosenDisk(std::size_t choice);
    // Shows the root of the disk of choice, as a new image shows, the
    // caption naming the file and the disk.
    void ShowChosenDisk(std::size_t choice);
    // Offers the disks of the file open to choose from, where it holds more than one.
    void ChooseDisk();
    // Asks for a folder and saves every entry of the disk on show below it,
    // as extract-all does (directories as folders, nothing written outside
    // it, an existing file kept), then tells what was saved and what not.
    void SaveWholeDisk();
    // Puts form beside this window, never over it, shrunk to fit the screen where it must.
    void PlaceBesideThis(platform::TForm& form);
    void ReleaseDisk();
    // The parent pointer of the ADFS directory on show.
    std::int32_t ParentDirectory() const;
    // Going up is offered on ADFS above the root: DiskType 'A' and CurrentDir > 2.
    bool UpAllowed() const;
    // Reads the catalogue of the disk or ADFS directory on show and lists it.
    void ShowCatalogue();
    // The line the list's selection designates: the highest selected line,
    // asked from the last line up; 0 when none is. Raises the list's index
    // error when the list is empty.
    std::int16_t SelectedIndex();
    // Asks for a host path and writes the entry's bytes there.
    void SaveEntryAs(CatalogueEntry entry);
    // Whether an entry can be saved and viewed: a file, while an image is held.
    bool FileActionsOffered(const CatalogueEntry& entry) const;

    std::unique_ptr<TDriveForm> DriveChooser;
    // The viewers opened, each with its own copy of its entry's bytes.
    std::vector<std::unique_ptr<TViewerForm>> Viewers;
};

// The main window, set when the application creates it.
extern TMainForm* MainForm;

}  // namespace nelkor
