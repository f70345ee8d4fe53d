/*
 * Makes the program's top-level windows and routes what the system sends them. Procedure finds the
 * Impl stored with the window and lets Handle answer; what Handle leaves goes to DefWindowProcW.
 * Controls enrol under an id, and the form reaches them through that table for notifications,
 * context menus, fonts and rescaling. Callers speak in layout units of 96 to the inch, scaled on
 * the way to the system and unscaled on the way back. Fit turns the client size asked for into a
 * window size again after a change of style, menu or density.
 */
#include "platform/Form.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/Menu.h"
#include "platform/win32/Native.h"

#include <shellapi.h>
#include <windowsx.h>

namespace nelkor::platform {

// The top-level window. Its procedure hands the controls their
// notifications, the menu its commands, and the form its close and the
// files dropped on it.
class TForm::Impl {
public:
    explicit Impl(TForm& form) : form_(form) {
        // The Impl travels as the creation parameter, and Procedure ties it to the window before
        // this call returns. Messages handled meanwhile still see Window as null and DotsPerInch
        // as 96.
        Window = ::CreateWindowExW(WS_EX_ACCEPTFILES, win32::FormClass(), L"", Style, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
        if (!Window) throw std::runtime_error(windows::Reason(::GetLastError()));
        DotsPerInch = DensityOf(Window);
    }
    // DestroyWindow sends its last messages through Procedure; the members are still there for
    // them, as they go only after this body.
    ~Impl() { ::DestroyWindow(Window); }
    // The window holds this object's address, so there can be no second one and no move.
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // The first message to carry the creation parameter. Any that come earlier, such as
        // WM_GETMINMAXINFO, find no Impl and get the default treatment.
        if (message == WM_NCCREATE) {
            const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
        }
        auto* self = reinterpret_cast<Impl*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        // self was read before this, so WM_NCDESTROY itself still reaches Handle, and nothing
        // after it does.
        if (message == WM_NCDESTROY) ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        // Nothing may unwind through the system's code that called in here:
        // what the handlers' own guard does not hold is shown the same way,
        // and the message counts as handled.
        if (self) {
            std::optional<LRESULT> handled = 0;
            RunHandler([&] { handled = self->Handle(message, wParam, lParam); });
            // An empty result asks for the default treatment, which a plain 0 could not tell apart
            // from an answer.
            if (handled) return *handled;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    // The frame around a client area of the size asked for, with the menu
    // bar as it wraps.
    void Fit() {
        // Once shown, a resizable window keeps the size the user gives it.
        if (!ClientWidth || (Shown && BorderStyle == TFormBorderStyle::bsSizeable)) return;
        const int width = win32::Scaled(ClientWidth, DotsPerInch), height = win32::Scaled(ClientHeight, DotsPerInch);
        // AdjustWindowRectEx reckons with a menu bar of one row, so this is a first estimate,
        // measured and corrected below.
        RECT frame{0, 0, width, height};
        ::AdjustWindowRectEx(&frame, Style, ::GetMenu(Window) != nullptr, WS_EX_ACCEPTFILES);
        ::SetWindowPos(Window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT client{};
        ::GetClientRect(Window, &client);
        // A client rectangle starts at 0, 0, so right and bottom are its size. If 450 pixels of
        // height were asked for and a second menu row of 20 leaves 430, the window grows by 20.
        const int moreWidth = width - client.right, moreHeight = height - client.bottom;
        if (moreWidth || moreHeight) {
            ::SetWindowPos(Window, nullptr, 0, 0, frame.right - frame.left + moreWidth,
                           frame.bottom - frame.top + moreHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    // Style is stored first because Fit computes the frame from it. WS_VISIBLE is carried over
    // from the window, since StyleFor never includes it, and SWP_FRAMECHANGED makes the system
    // apply the new frame at once.
    void SetStyle(DWORD style) {
        Style = style;
        ::SetWindowLongPtrW(Window, GWL_STYLE, static_cast<LONG_PTR>(style | (::GetWindowLongPtrW(Window, GWL_STYLE) & WS_VISIBLE)));
        ::SetWindowPos(Window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        Fit();
    }

    HWND Window = nullptr;
    DWORD Style = WS_OVERLAPPEDWINDOW;
    TFormBorderStyle BorderStyle = TFormBorderStyle::bsSizeable;
    TBorderIcons BorderIcons = biSystemMenu | biMinimize;
    // In layout units; while the width is 0 no size has been asked for, and Fit leaves the window
    // alone.
    int ClientWidth = 0, ClientHeight = 0;
    UINT DotsPerInch = 96;
    OwnedFont Font;
    // Not owned: each control enters itself on construction and must withdraw before it goes.
    std::map<int, TControl::Impl*> Controls;
    // Ids count up and are not used again. Starting at 100 keeps them clear of IDOK (1) and
    // IDCANCEL (2), which IsDialogMessageW sends for Enter and Esc.
    int NextId = 100;
    // Set by the first Show and kept when the form is hidden, so a resizable form shown again has
    // the size the user left it.
    bool Shown = false;
    bool HasRadioButton = false;

private:
    std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_COMMAND: {
                const WORD id = LOWORD(wParam), code = HIWORD(wParam);
                // lParam is the control's window for a notification and null for a menu; a menu
                // command has code 0, an accelerator 1.
                if (lParam) {
                    const auto control = Controls.find(id);
                    if (control != Controls.end() && control->second->Notify) control->second->Notify(code);
                } else if (code == 0) {
                    win32::RunCommand(id);
                }
                return 0;
            }
            case WM_VKEYTOITEM: {  // a key in a list, which then does what it does with it
                const auto control = Controls.find(::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)));
                if (control != Controls.end() && control->second->KeyDown) control->second->KeyDown(LOWORD(wParam));
                // To the list box, -1 means its default action for the key; 0 or more would name
                // an item to apply it to.
                return -1;
            }
            case WM_CLOSE: {
                // Without a handler the form closes. Closing only hides the window: the message
                // stops here because DefWindowProcW would destroy it.
                TCloseAction action = TCloseAction::caHide;
                if (form_.OnClose) RunHandler([&] { form_.OnClose(&form_, action); });
                if (action == TCloseAction::caNone) return 0;
                ::ShowWindow(Window, SW_HIDE);
                Application.FormClosed(form_);
                return 0;
            }
            case WM_DROPFILES: {
                const auto drop = reinterpret_cast<HDROP>(wParam);
                // The path is copied out before DragFinish frees the drop. A file comes back only
                // if OnDropFile is set, so the call below needs no check.
                const std::optional<std::string> file = DroppedFile(drop);
                ::DragFinish(drop);
                if (file) RunHandler([&] { form_.OnDropFile(&form_, *file); });
                return 0;
            }
            case WM_SIZE:
                // A minimized window has an empty client area, and a layout made for that would be
                // of no use.
                if (wParam != SIZE_MINIMIZED) Raise(form_.OnResize, &form_);
                return 0;
            case WM_CONTEXTMENU:
                return PopUp(reinterpret_cast<HWND>(wParam), lParam) ? std::optional<LRESULT>(0) : std::nullopt;
            case WM_DPICHANGED:
                Rescale(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
                return 0;
            case WM_ACTIVATE:
                // The focus leaves with the window and comes back to where it was.
                if (LOWORD(wParam) == WA_INACTIVE) {
                    focus_ = ::GetFocus();
                } else {
                    // The remembered control may have been destroyed or disabled meanwhile; the
                    // first tab stop then takes the focus, or nothing does if there is none.
                    if (!focus_ || !::IsChild(Window, focus_) || !::IsWindowEnabled(focus_)) {
                        focus_ = ::GetNextDlgTabItem(Window, nullptr, FALSE);
                    }
                    if (focus_) ::SetFocus(focus_);
                }
                // DefWindowProcW would give the focus to the form itself, so it is not called.
                return 0;
            default:
                return std::nullopt;
        }
    }

    // The menu of the control clicked with the right button, or of the one
    // with the focus on the menu key (the point is then -1, -1): the menu
    // shows at the mouse, or at the control's top-left corner.
    bool PopUp(HWND clicked, LPARAM lParam) {
        // Only a control's own window matches. A click on the bare form finds nothing, and the
        // message goes on to the default.
        const auto control = std::find_if(Controls.begin(), Controls.end(),
                                          [clicked](const auto& entry) { return entry.second->Window == clicked; });
        if (control == Controls.end() || !control->second->Popup) return false;
        TControl::Impl& owner = *control->second;
        // Read as signed numbers, since screens left of or above the main one have negative
        // coordinates.
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (point.x == -1 && point.y == -1) {
            point = {0, 0};
            ::ClientToScreen(owner.Window, &point);
        } else if (owner.PointedAt) {
            // Told of mouse clicks only, and before the menu opens.
            owner.PointedAt(point);
        }
        win32::Popup(*owner.Popup, point);
        return true;
    }

    // The window has moved to a screen of another density: the layout is
    // drawn again for it, in the place the system suggests.
    void Rescale(UINT dotsPerInch, const RECT& suggested) {
        // Set first: the fonts, Place and Fit below all scale by it.
        DotsPerInch = dotsPerInch;
        // A font's size is fixed when it is made, so it is made again from its design.
        if (Font.Design()) Font = OwnedFont(*Font.Design(), DotsPerInch);
        for (const auto& [id, control] : Controls) {
            if (control->Font.Design()) control->Font = OwnedFont(*control->Font.Design(), DotsPerInch);
            // The same choice as when the fonts were set: the control's own font, else the form's.
            // Each control needs the message, as its former handle has been deleted.
            const HFONT font = control->Font.Get() ? control->Font.Get() : Font.Get();
            if (font) ::SendMessageW(control->Window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
            control->Place();
        }
        ::SetWindowPos(Window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                       suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        // Brings a fixed form to its exact client size; a resizable one already shown keeps the
        // suggested size.
        Fit();
    }

    // The density of the screen the window is on; the system's where the
    // system cannot say per screen.
    static UINT DensityOf(HWND window) {
        using Query = UINT(WINAPI*)(HWND);
        // Looked up at run time, because older systems lack the function and a program linked to
        // it would not start there.
        static const auto query = reinterpret_cast<Query>(
            reinterpret_cast<void (*)()>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
        if (query) {
            if (const UINT dots = query(window)) return dots;
        }
        const HDC screen = ::GetDC(nullptr);
        const int dots = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
        return dots > 0 ? static_cast<UINT>(dots) : 96;
    }

    // The one file a drop carries: not a folder, not several items.
    std::optional<std::string> DroppedFile(HDROP drop) const {
        // 0xFFFFFFFF asks for the number of items. Without a handler the drop is ignored.
        if (!form_.OnDropFile || ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) != 1) return std::nullopt;
        // The length comes without the closing zero: a path of 8 characters gets a buffer of 9 and
        // is cut back to 8 below.
        std::wstring path(static_cast<std::size_t>(::DragQueryFileW(drop, 0, nullptr, 0)) + 1, L'\0');
        path.resize(::DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size())));
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        // A path whose attributes cannot be read is still passed on; only a known folder or an
        // empty path is turned away.
        if (path.empty() || (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))) {
            return std::nullopt;
        }
        return windows::Utf8(path);
    }

    TForm& form_;
    // May name a window that no longer exists, so WM_ACTIVATE checks it before use.
    HWND focus_ = nullptr;
};

namespace {

// Only a sizeable form gets the thick frame and the maximize box. The system shows the minimize
// and maximize boxes only together with WS_SYSMENU. WS_CLIPCHILDREN keeps the form's background
// from being painted over its controls.
DWORD StyleFor(TFormBorderStyle border, TBorderIcons icons) {
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    if (border == TFormBorderStyle::bsSizeable) style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
    if (icons & biSystemMenu) style |= WS_SYSMENU;
    if (icons & biMinimize) style |= WS_MINIMIZEBOX;
    return style;
}

}  // namespace

TForm::TForm(TObject* /*owner*/) : impl_(std::make_unique<Impl>(*this)) {
    impl_->SetStyle(StyleFor(impl_->BorderStyle, impl_->BorderIcons));
}

TForm::~TForm() = default;

void TForm::SetCaption(const std::string& caption) {
    ::SetWindowTextW(impl_->Window, windows::Wide(caption).c_str());
}

void TForm::SetPlace(int Left, int Top) {
    ::SetWindowPos(impl_->Window, nullptr, win32::Scaled(Left, impl_->DotsPerInch), win32::Scaled(Top, impl_->DotsPerInch), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetClientSize(int ClientWidth, int ClientHeight) {
    impl_->ClientWidth = ClientWidth;
    impl_->ClientHeight = ClientHeight;
    impl_->Fit();
}

namespace {

// Gives left, top, width and height rather than the far corner: (150, 150)-(1350, 1050) at 144
// dots per inch becomes 100, 100, 800, 600.
TRect Unscaled(const RECT& rect, UINT dotsPerInch) {
    return {win32::Unscaled(rect.left, dotsPerInch), win32::Unscaled(rect.top, dotsPerInch),
            win32::Unscaled(rect.right - rect.left, dotsPerInch), win32::Unscaled(rect.bottom - rect.top, dotsPerInch)};
}

}  // namespace

TRect TForm::Frame() const {
    RECT frame{};
    ::GetWindowRect(impl_->Window, &frame);
    return Unscaled(frame, impl_->DotsPerInch);
}

TRect TForm::WorkArea() const {
    MONITORINFO screen{};
    // GetMonitorInfoW fails unless the size is filled in.
    screen.cbSize = sizeof screen;
    ::GetMonitorInfoW(::MonitorFromWindow(impl_->Window, MONITOR_DEFAULTTONEAREST), &screen);
    return Unscaled(screen.rcWork, impl_->DotsPerInch);
}

// Measured from the window, so it follows the user's resizing, unlike the size stored by
// SetClientSize.
int TForm::ClientWidth() const {
    RECT client{};
    ::GetClientRect(impl_->Window, &client);
    return win32::Unscaled(client.right, impl_->DotsPerInch);
}

int TForm::ClientHeight() const {
    RECT client{};
    ::GetClientRect(impl_->Window, &client);
    return win32::Unscaled(client.bottom, impl_->DotsPerInch);
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    impl_->BorderStyle = style;
    impl_->SetStyle(StyleFor(style, impl_->BorderIcons));
}

void TForm::SetBorderIcons(TBorderIcons icons) {
    impl_->BorderIcons = icons;
    impl_->SetStyle(StyleFor(impl_->BorderStyle, icons));
}

void TForm::SetFont(const TFont& font) {
    impl_->Font = OwnedFont(font, impl_->DotsPerInch);
    for (const auto& [id, control] : impl_->Controls) {
        // A control with a font of its own keeps it.
        if (!control->Font.Get()) ::SendMessageW(control->Window, WM_SETFONT, reinterpret_cast<WPARAM>(impl_->Font.Get()), TRUE);
    }
}

void TForm::SetMenu(TMainMenu& menu) {
    ::SetMenu(impl_->Window, win32::Bar(menu));
    // The menu bar takes its height from the client area, which Fit gives back.
    impl_->Fit();
}

// The system moves the focus through the controls in their order among
// their siblings.
void TForm::SetTabOrder(std::initializer_list<TControl*> controls) {
    // The first control goes to the top and each next one directly behind the one before, so
    // controls not listed come after them all.
    HWND previous = HWND_TOP;
    for (const TControl* control : controls) {
        const HWND window = control->Implementation().Window;
        ::SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = window;
    }
}

void TForm::Show() {
    ::DrawMenuBar(impl_->Window);
    impl_->Fit();  // the menu bar now has its items, and may wrap
    ::ShowWindow(impl_->Window, SW_SHOW);
    // Set only after Fit, which would otherwise leave a resizable form without its first size.
    impl_->Shown = true;
    ::SetForegroundWindow(impl_->Window);
}

// Takes the same way as the user's close, so OnClose may refuse, and it has run by the time this
// returns.
void TForm::Close() { ::SendMessageW(impl_->Window, WM_CLOSE, 0, 0); }

namespace win32 {

// Registers the window class on the first call and gives its name from then on; the name is a
// literal, so the pointer stays valid.
const wchar_t* FormClass() {
    static const wchar_t* const name = [] {
        const HINSTANCE program = ::GetModuleHandleW(nullptr);
        WNDCLASSEXW form{};
        form.cbSize = sizeof form;
        form.lpfnWndProc = TForm::Impl::Procedure;
        form.hInstance = program;
        form.hIcon = static_cast<HICON>(::LoadImageW(program, L"MAINICON", IMAGE_ICON, ::GetSystemMetrics(SM_CXICON),
                                                     ::GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
        // Loaded separately at the small size, so the system need not shrink the large icon.
        form.hIconSm = static_cast<HICON>(::LoadImageW(program, L"MAINICON", IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                       ::GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
        form.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        // A system colour stands for a brush as its index plus one, since 0 would mean no brush.
        form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        form.lpszClassName = L"NelkorForm";
        ::RegisterClassExW(&form);
        return form.lpszClassName;
    }();
    return name;
}

HWND Window(const TForm& form) { return form.Implementation().Window; }

HFONT WindowFont(const TForm& form) { return form.Implementation().Font.Get(); }

UINT DotsPerInch(const TForm& form) { return form.Implementation().DotsPerInch; }

// Called while the control is being constructed; the id returned is also its window's id, by which
// WM_COMMAND finds it.
int Enrol(const TForm& form, TControl::Impl& control) {
    TForm::Impl& window = form.Implementation();
    const int id = window.NextId++;
    window.Controls.emplace(id, &control);
    return id;
}

// True for the first call on a form and false from then on, because asking also sets the mark.
bool FirstRadioButton(const TForm& form) {
    return !std::exchange(form.Implementation().HasRadioButton, true);
}

void Withdraw(const TForm& form, int id) { form.Implementation().Controls.erase(id); }

}  // namespace win32
}  // namespace nelkor::platform
