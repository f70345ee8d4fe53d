#include "platform/Application.h"

#include "platform/win32/Native.h"

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

namespace nelkor::platform {

class TApplication::Impl {
public:
    bool Started = false;
};

namespace {

UINT IconFlag(TMessageIcon icon) {
    switch (icon) {
        case TMessageIcon::Warning: return MB_ICONWARNING;
        case TMessageIcon::Stop: return MB_ICONSTOP;
        case TMessageIcon::None: break;
    }
    return 0;
}

// The program's arguments as the system has them, in UTF-8, without its name.
std::vector<std::string> CommandLineArguments() {
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> parameters;
    if (!arguments) return parameters;
    for (int i = 1; i < count; ++i) parameters.push_back(windows::Utf8(arguments[i]));
    ::LocalFree(arguments);
    return parameters;
}

// Whether window is one of the program's forms.
bool IsForm(HWND window) {
    wchar_t name[64] = {};
    return window && ::GetClassNameW(window, name, 64) > 0 && std::wstring_view(name) == win32::FormClass();
}

}  // namespace

TApplication::TApplication() : impl_(std::make_unique<Impl>()) {}
TApplication::~TApplication() = default;

// The arguments come from the system's wide command line, not from argv,
// whose texts are in the system's narrow code page.
void TApplication::Initialize(int& /*argc*/, char** /*argv*/) {
    if (!impl_->Started) {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
        ::InitCommonControlsEx(&controls);
        // The common dialogs use the shell's objects, which need a single-threaded apartment.
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        impl_->Started = true;
    }
    parameters_ = CommandLineArguments();
}

void TApplication::SetTitle(const std::string& title) { title_ = title; }

void TApplication::Run() {
    if (mainForm_) {
        mainForm_->Show();
        MSG message{};
        while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
            // The keyboard moves through a form's controls as in a dialog:
            // Tab, the arrows, Alt+letter, Enter on a button.
            const HWND form = ::GetAncestor(message.hwnd, GA_ROOT);
            if (IsForm(form) && ::IsDialogMessageW(form, &message)) continue;
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    DestroyForms();
    if (impl_->Started) {
        ::CoUninitialize();
        impl_->Started = false;
    }
}

void TApplication::Terminate() { ::PostQuitMessage(0); }

void TApplication::MessageBox(const std::string& text, const std::string& caption, TMessageIcon icon) {
    ::MessageBoxW(::GetActiveWindow(), windows::Wide(text).c_str(), windows::Wide(caption).c_str(), MB_OK | IconFlag(icon));
}

bool TApplication::Ask(const std::string& text, const std::string& caption) {
    return ::MessageBoxW(::GetActiveWindow(), windows::Wide(text).c_str(), windows::Wide(caption).c_str(),
                         MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void TApplication::Tell(const std::string& text, TMessageIcon icon) {
    ::MessageBoxW(nullptr, windows::Wide(text).c_str(), windows::Wide(title_).c_str(), MB_OK | IconFlag(icon));
}

void TApplication::ShowException(const std::exception& error) {
    MessageBox(std::string(error.what()) + ".", title_, TMessageIcon::Stop);
}

}  // namespace nelkor::platform
