#include "platform/FolderDialog.h"

#include <shobjidl.h>

#include "platform/win32/Native.h"

namespace nelkor::platform {
namespace {

// Releases a COM object when it goes.
template <class Interface>
struct Held {
    Interface* Object = nullptr;
    ~Held() {
        if (Object) Object->Release();
    }
};

}  // namespace

TFolderDialog::TFolderDialog(TForm& parent) : parent_(parent) {}

// The system's item dialog, picking folders of the file system only (COM
// is started on the window thread by the application).
bool TFolderDialog::Execute() {
    Held<IFileOpenDialog> dialog;
    if (FAILED(::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog.Object)))) {
        return false;
    }
    FILEOPENDIALOGOPTIONS options = 0;
    dialog.Object->GetOptions(&options);
    dialog.Object->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    if (!Title.empty()) dialog.Object->SetTitle(windows::Wide(Title).c_str());
    if (!FolderName.empty()) {
        Held<IShellItem> folder;
        if (SUCCEEDED(::SHCreateItemFromParsingName(windows::Wide(FolderName).c_str(), nullptr,
                                                    IID_PPV_ARGS(&folder.Object)))) {
            dialog.Object->SetFolder(folder.Object);
        }
    }
    if (FAILED(dialog.Object->Show(win32::Window(parent_)))) return false;  // cancelled
    Held<IShellItem> chosen;
    if (FAILED(dialog.Object->GetResult(&chosen.Object))) return false;
    PWSTR path = nullptr;
    if (FAILED(chosen.Object->GetDisplayName(SIGDN_FILESYSPATH, &path))) return false;
    FolderName = windows::Utf8(path);
    ::CoTaskMemFree(path);
    return true;
}

}  // namespace nelkor::platform
