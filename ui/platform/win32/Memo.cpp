#include "platform/Memo.h"

#include "platform/win32/Native.h"

namespace nelkor::platform {

// A multi-line edit box the user cannot change, scrolling both ways
// instead of wrapping.
constexpr DWORD MemoStyle =
    WS_TABSTOP | WS_HSCROLL | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL;

TMemo::TMemo(TForm& parent, const char* name)
    : TControl(parent, name, std::make_unique<Impl>(parent, L"EDIT", MemoStyle, WS_EX_CLIENTEDGE)) {}

// The box ends its lines with CRLF; setting the text puts the caret and the
// view at its start.
void TMemo::SetText(const std::string& text) {
    ::SetWindowTextW(Implementation().Window, win32::WithCrLf(windows::Wide(text)).c_str());
}

}  // namespace nelkor::platform
