#include "platform/Label.h"

#include "platform/win32/Native.h"

namespace nelkor::platform {

// The caption as it stands: "&" marks nothing in a label.
TLabel::TLabel(TForm& parent, const char* name)
    : TControl(parent, name, std::make_unique<Impl>(parent, L"STATIC", SS_LEFT | SS_NOPREFIX)) {}

void TLabel::SetCaption(const std::string& caption) {
    const HWND label = Implementation().Window;
    const std::wstring text = windows::Wide(caption);
    ::SetWindowTextW(label, text.c_str());
    if (text.empty()) return;  // an empty label keeps its designed width
    const HDC context = ::GetDC(label);
    const HGDIOBJ previous = ::SelectObject(context, reinterpret_cast<HGDIOBJ>(::SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE extent{};
    ::GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &extent);
    ::SelectObject(context, previous);
    ::ReleaseDC(label, context);
    RECT bounds{};
    ::GetWindowRect(label, &bounds);
    ::SetWindowPos(label, nullptr, 0, 0, extent.cx, bounds.bottom - bounds.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace nelkor::platform
