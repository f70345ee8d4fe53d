#include <map>

#include "platform/win32/Native.h"

namespace nelkor::platform {
namespace {

// The pitch and family of the layout's fonts, for the system's font mapper:
// where a font is missing (as under Wine) it picks one of the same kind, so
// that the fixed-pitch list keeps its columns.
BYTE PitchAndFamily(const std::string& name) {
    static const std::map<std::string, BYTE> known{
        {"MS Sans Serif", VARIABLE_PITCH | FF_SWISS},
        {"Courier New", FIXED_PITCH | FF_MODERN},
    };
    const auto font = known.find(name);
    return font != known.end() ? font->second : DEFAULT_PITCH | FF_DONTCARE;
}

}  // namespace

OwnedFont::OwnedFont(const TFont& font, UINT dotsPerInch)
    : font_(::CreateFontW(win32::Scaled(font.Height, dotsPerInch), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, PitchAndFamily(font.Name),
                          windows::Wide(font.Name).c_str())),
      design_(font) {}

OwnedFont::~OwnedFont() {
    if (font_) ::DeleteObject(font_);
}

OwnedFont& OwnedFont::operator=(OwnedFont&& other) noexcept {
    if (this != &other) {
        if (font_) ::DeleteObject(font_);
        font_ = std::exchange(other.font_, nullptr);
        design_ = std::move(other.design_);
    }
    return *this;
}

namespace win32 {

// The program declares itself aware of each screen's density, so the
// system draws nothing larger for it: the layout grows with the density here.
int Scaled(int length, UINT dotsPerInch) { return ::MulDiv(length, static_cast<int>(dotsPerInch), 96); }

int Unscaled(int length, UINT dotsPerInch) { return ::MulDiv(length, 96, static_cast<int>(dotsPerInch)); }

std::wstring WithCrLf(const std::wstring& text) {
    std::wstring lines;
    lines.reserve(text.size() + text.size() / 16);
    for (const wchar_t character : text) {
        if (character == L'\n') lines.push_back(L'\r');
        lines.push_back(character);
    }
    return lines;
}

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace win32
}  // namespace nelkor::platform
