/*
 * Gives a control its child window and keeps its bounds in layout units, 96 to the inch.
 * Construction enrols the control with its form, which from then on finds it by id for
 * notifications and calls Place again when the density changes.
 */
#include "platform/Control.h"

#include <stdexcept>

#include "platform/Form.h"
#include "platform/win32/Native.h"

namespace nelkor::platform {

TControl::Impl::Impl(TForm& parent, const wchar_t* windowClass, DWORD style, DWORD extendedStyle)
    : Parent(parent),
      Id(win32::Enrol(parent, *this)),
      Window(::CreateWindowExW(extendedStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                               win32::Window(parent), reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id)),
                               ::GetModuleHandleW(nullptr), nullptr)) {
    if (!Window) throw std::runtime_error(windows::Reason(::GetLastError()));
    // A form without a font yet sends nothing here; TForm::SetFont reaches the enrolled controls
    // later.
    if (const HFONT font = win32::WindowFont(parent)) ::SendMessageW(Window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void TControl::Impl::Place() {
    // Scaled afresh from the stored bounds, so rounding does not add up over several changes: a
    // Width of 80 is 120 pixels at 144 dots per inch.
    const UINT dots = win32::DotsPerInch(Parent);
    ::SetWindowPos(Window, nullptr, win32::Scaled(Left, dots), win32::Scaled(Top, dots), win32::Scaled(Width, dots),
                   win32::Scaled(Height, dots), SWP_NOZORDER | SWP_NOACTIVATE);
    if (Adjust) Adjust();
}

// The form outlives its controls: they are members of the window class
// that derives from it.
TControl::Impl::~Impl() {
    // Withdrawn first, so that notifications sent while the window is being destroyed no longer
    // find this object.
    win32::Withdraw(Parent, Id);
    ::DestroyWindow(Window);
}

TControl::TControl(TForm& /*parent*/, const char* /*name*/, std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

TControl::~TControl() = default;

void TControl::SetBounds(int Left, int Top, int Width, int Height) {
    impl_->Left = Left;
    impl_->Top = Top;
    impl_->Width = Width;
    impl_->Height = Height;
    impl_->Place();
}

void TControl::SetFont(const TFont& font) {
    impl_->Font = OwnedFont(font, win32::DotsPerInch(impl_->Parent));
    ::SendMessageW(impl_->Window, WM_SETFONT, reinterpret_cast<WPARAM>(impl_->Font.Get()), TRUE);
}

void TControl::SetEnabled(bool enabled) { ::EnableWindow(impl_->Window, enabled ? TRUE : FALSE); }

// The form shows the menu on the WM_CONTEXTMENU that the control passes on.
void TControl::SetPopupMenu(TPopupMenu& menu) { impl_->Popup = &menu; }

}  // namespace nelkor::platform
