#include "platform/Label.h"

#include "platform/win32/Native.h"

namespace nelkor::platform {

namespace {

// A label as wide as its caption in its font; an empty one keeps its designed width.
void FitCaption(HWND label) {
    const std::wstring text = win32::WindowText(label);
    if (text.empty()) return;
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

}  // namespace

// The caption as it stands: "&" marks nothing in a label.
TLabel::TLabel(TForm& parent, const char* name)
    : TControl(parent, name, std::make_unique<Impl>(parent, L"STATIC", SS_LEFT | SS_NOPREFIX)) {
    const HWND label = Implementation().Window;
    Implementation().Adjust = [label] { FitCaption(label); };
}

void TLabel::SetCaption(const std::string& caption) {
    ::SetWindowTextW(Implementation().Window, windows::Wide(caption).c_str());
    Implementation().Adjust();
}

}  // namespace nelkor::platform
