#include "platform/FileDialog.h"

#include <algorithm>
#include <vector>

#include "platform/Exception.h"
#include "platform/Form.h"
#include "platform/win32/Native.h"

#include <commdlg.h>

namespace nelkor::platform {

// The system's common dialog. The folder of the path chosen last is where
// the next use opens.
class TOpenDialog::Impl {
public:
    std::wstring Folder;
};

namespace {

// The options as the common dialog's flags; it makes every check itself.
DWORD Flags(TOpenOptions options) {
    DWORD flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    if (options & ofHideReadOnly) flags |= OFN_HIDEREADONLY;
    if (options & ofPathMustExist) flags |= OFN_PATHMUSTEXIST;
    if (options & ofFileMustExist) flags |= OFN_FILEMUSTEXIST;
    if (options & ofOverwritePrompt) flags |= OFN_OVERWRITEPROMPT;
    if (options & ofNoReadOnlyReturn) flags |= OFN_NOREADONLYRETURN;
    return flags;
}

// "desc|*.a;*.b|..." as the dialog takes it: each part ended by a zero,
// and one more zero after the last.
std::wstring FilterList(const std::string& filter) {
    std::wstring list = windows::Wide(filter);
    if (list.empty()) return list;
    std::replace(list.begin(), list.end(), L'|', L'\0');
    list.push_back(L'\0');
    list.push_back(L'\0');
    return list;
}

// Long enough for any path the system's wide calls take.
constexpr std::size_t LongestPath = 32768;

}  // namespace

TOpenDialog::TOpenDialog(TForm& parent) : TOpenDialog(parent, false) {}

TOpenDialog::TOpenDialog(TForm& parent, bool saving) : parent_(parent), saving_(saving) {}

TOpenDialog::~TOpenDialog() = default;

TSaveDialog::TSaveDialog(TForm& parent) : TOpenDialog(parent, true) {}

bool TOpenDialog::Execute() {
    if (!impl_) impl_ = std::make_unique<Impl>();
    const std::wstring filter = FilterList(Filter);
    const std::wstring title = windows::Wide(Title);
    std::vector<wchar_t> path(LongestPath, L'\0');
    const std::wstring offered = windows::Wide(FileName);
    std::copy_n(offered.begin(), std::min(offered.size(), path.size() - 1), path.begin());

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = win32::Window(parent_);
    dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = static_cast<DWORD>(std::max(FilterIndex, 1));
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrInitialDir = impl_->Folder.empty() ? nullptr : impl_->Folder.c_str();
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();  // the system's own title
    dialog.Flags = Flags(Options);

    if (!(saving_ ? ::GetSaveFileNameW(&dialog) : ::GetOpenFileNameW(&dialog))) {
        // Cancelled, or the dialog could not run: the latter is not the user's no.
        if (const DWORD error = ::CommDlgExtendedError()) {
            throw Exception("The file dialog failed with error " + std::to_string(error));
        }
        return false;
    }
    const std::wstring chosen(path.data());
    impl_->Folder = chosen.substr(0, dialog.nFileOffset);
    chosen_ = windows::Utf8(chosen);
    FileName = chosen_;
    FilterIndex = static_cast<int>(dialog.nFilterIndex);
    return true;
}

}  // namespace nelkor::platform
