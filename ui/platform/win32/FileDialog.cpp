#include "platform/FileDialog.h"

#include <algorithm>
#include <vector>

#include "platform/Exception.h"
#include "platform/Form.h"
#include "platform/win32/Native.h"

#include <commctrl.h>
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

// A name offered for a file in the folder the dialog shows. The dialog would
// weigh the name box's text as a path (a variable such as %TEMP% in it, a
// folder of that name entered); while it holds the offered name, its OK is
// taken over: the name is joined to the folder on show as it is, checked as
// the options ask, and the dialog closed with that path.
struct Offer {
    std::wstring Name;
    TOpenOptions Options = 0;
    std::wstring Chosen;  // the path, once the offer is accepted
};

// What a dialog window holds as text: the name box's, the folder on show's path.
std::wstring Asked(HWND dialog, UINT message) {
    std::vector<wchar_t> text(LongestPath, L'\0');
    if (::SendMessageW(dialog, message, text.size(), reinterpret_cast<LPARAM>(text.data())) < 0) return {};
    return text.data();
}

bool Refused(HWND dialog, const std::wstring& why) {
    ::MessageBoxW(dialog, why.c_str(), Asked(dialog, WM_GETTEXT).c_str(), MB_OK | MB_ICONWARNING);
    return true;
}

// Whether the user's OK is not to go on: refused, or asked and declined.
bool HeldBack(HWND dialog, const std::wstring& path, const std::wstring& name, TOpenOptions options) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Refused(dialog, path + L"\nThis is a folder.\nChoose another name.");
    if ((options & ofNoReadOnlyReturn) && (attributes & FILE_ATTRIBUTE_READONLY)) {
        return Refused(dialog, path + L"\nThis file is read-only.\nChoose another name.");
    }
    return (options & ofOverwritePrompt) &&
           ::MessageBoxW(dialog, (name + L" already exists.\nDo you want to replace it?").c_str(),
                         Asked(dialog, WM_GETTEXT).c_str(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES;
}

LRESULT CALLBACK OfferedNameOk(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data) {
    if (message == WM_NCDESTROY) ::RemoveWindowSubclass(dialog, OfferedNameOk, id);
    auto& offer = *reinterpret_cast<Offer*>(data);
    if (message != WM_COMMAND || LOWORD(wParam) != IDOK || Asked(dialog, CDM_GETSPEC) != offer.Name) {
        return ::DefSubclassProc(dialog, message, wParam, lParam);
    }
    const std::wstring folder = Asked(dialog, CDM_GETFOLDERPATH);
    if (folder.empty()) {  // a place that is no folder of files, such as the list of drives
        Refused(dialog, L"Choose a folder to save the file in.");
        return 0;
    }
    const std::wstring path = folder + (folder.back() == L'\\' ? L"" : L"\\") + offer.Name;
    if (HeldBack(dialog, path, offer.Name, offer.Options)) return 0;
    offer.Chosen = path;
    return ::DefSubclassProc(dialog, WM_COMMAND, IDCANCEL, 0);  // closed with nothing of its own chosen
}

// The dialog's hook, there to take over its OK once the dialog is made.
UINT_PTR CALLBACK OfferHook(HWND child, UINT message, WPARAM /*wParam*/, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto& dialog = *reinterpret_cast<const OPENFILENAMEW*>(lParam);
        ::SetWindowSubclass(::GetParent(child), OfferedNameOk, 1, static_cast<DWORD_PTR>(dialog.lCustData));
    }
    return 0;
}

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
    // A name, not the path chosen last shown again, is offered as a name.
    Offer offer{offered, Options, {}};
    if (!offered.empty() && FileName != chosen_) {
        dialog.Flags |= OFN_ENABLEHOOK;
        dialog.lpfnHook = OfferHook;
        dialog.lCustData = reinterpret_cast<LPARAM>(&offer);
    }

    std::wstring chosen;
    if (saving_ ? ::GetSaveFileNameW(&dialog) : ::GetOpenFileNameW(&dialog)) {
        chosen = path.data();
        impl_->Folder = chosen.substr(0, dialog.nFileOffset);
    } else if (const DWORD error = ::CommDlgExtendedError()) {
        // The dialog could not run: that is not the user's no.
        throw Exception("The file dialog failed with error " + std::to_string(error));
    } else if (offer.Chosen.empty()) {
        return false;  // cancelled
    } else {
        chosen = offer.Chosen;
        impl_->Folder = chosen.substr(0, chosen.rfind(L'\\') + 1);
    }
    chosen_ = windows::Utf8(chosen);
    FileName = chosen_;
    FilterIndex = static_cast<int>(dialog.nFilterIndex);
    return true;
}

}  // namespace nelkor::platform
