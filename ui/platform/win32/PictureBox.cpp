/*
 * Shows an RGB picture in a child window of its own class, scaled to fit and centred on the
 * button-face colour. SetPicture converts the caller's pixels to a bitmap and hangs it on the
 * window's user data, where WM_PAINT finds it. The window thus owns the picture: a new one
 * replaces and frees the old, and the window's destruction frees the last.
 */
#include "platform/PictureBox.h"

#include <vector>

#include "platform/win32/Native.h"

namespace nelkor::platform {
namespace {

// The picture a box shows, as a bottom-up device-independent bitmap: rows
// of blue, green, red bytes, each row filled out to four bytes.
struct Shown {
    BITMAPINFO Info{};
    std::vector<std::uint8_t> Rows;
};

constexpr wchar_t PictureClass[] = L"NelkorPictureBox";

void Paint(HWND box) {
    PAINTSTRUCT paint{};
    const HDC context = ::BeginPaint(box, &paint);
    RECT client{};
    ::GetClientRect(box, &client);
    ::FillRect(context, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    const auto* shown = reinterpret_cast<const Shown*>(::GetWindowLongPtrW(box, GWLP_USERDATA));
    // Rows is filled only for a positive width and height, so the divisions below never divide by
    // zero.
    if (shown && !shown->Rows.empty()) {
        const LONG width = shown->Info.bmiHeader.biWidth, height = shown->Info.bmiHeader.biHeight;
        // As large as fits, the shape kept, centred.
        LONG fittedWidth = client.right, fittedHeight = client.right * height / width;
        // The width is filled first. A 200 by 400 picture in a 100 by 100 box would be 200 high,
        // so it becomes 100 high and 50 wide, 25 pixels from the left.
        if (fittedHeight > client.bottom) {
            fittedHeight = client.bottom;
            fittedWidth = client.bottom * width / height;
        }
        ::SetStretchBltMode(context, fittedWidth < width ? HALFTONE : COLORONCOLOR);
        ::SetBrushOrgEx(context, 0, 0, nullptr);
        ::StretchDIBits(context, (client.right - fittedWidth) / 2, (client.bottom - fittedHeight) / 2, fittedWidth,
                        fittedHeight, 0, 0, width, height, shown->Rows.data(), &shown->Info, DIB_RGB_COLORS, SRCCOPY);
    }
    ::EndPaint(box, &paint);
}

LRESULT CALLBACK PictureProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint(box);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // painted whole in WM_PAINT
        // The fitted size and place depend on the whole client area, so all of it is painted
        // again.
        case WM_SIZE:
            ::InvalidateRect(box, nullptr, FALSE);
            return 0;
        case WM_NCDESTROY:
            delete reinterpret_cast<Shown*>(::SetWindowLongPtrW(box, GWLP_USERDATA, 0));
            break;
        default:
            break;
    }
    return ::DefWindowProcW(box, message, wParam, lParam);
}

const wchar_t* RegisteredClass() {
    // Runs at the first call only, while the first box's Impl is being given its class name.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = PictureProcedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = PictureClass;
        return ::RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
    return PictureClass;
}

}  // namespace

TPictureBox::TPictureBox(TForm& parent, const char* name)
    : TControl(parent, name, std::make_unique<Impl>(parent, RegisteredClass(), 0)) {}

// Takes rgb as width * height * 3 bytes, top row first, without padding between rows; a width or
// height of zero or less leaves the box empty.
void TPictureBox::SetPicture(int width, int height, std::span<const std::uint8_t> rgb) {
    auto shown = std::make_unique<Shown>();
    if (width > 0 && height > 0) {
        BITMAPINFOHEADER& header = shown->Info.bmiHeader;
        header.biSize = sizeof(header);
        header.biWidth = width;
        header.biHeight = height;
        header.biPlanes = 1;
        header.biBitCount = 24;
        header.biCompression = BI_RGB;
        // A width of 5 needs 15 bytes, rounded up to 16.
        const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
        shown->Rows.resize(stride * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* from = rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3;
            // A positive biHeight means bottom-up rows, so the top row is written last.
            std::uint8_t* to = shown->Rows.data() + static_cast<std::size_t>(height - 1 - y) * stride;
            for (int x = 0; x < width; ++x, from += 3, to += 3) {
                to[0] = from[2];
                to[1] = from[1];
                to[2] = from[0];
            }
        }
    }
    const HWND box = Implementation().Window;
    // The call returns the previous picture, which is deleted once the new one is in place; the
    // first time it is null.
    delete reinterpret_cast<Shown*>(::SetWindowLongPtrW(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(shown.release())));
    ::InvalidateRect(box, nullptr, FALSE);
}

}  // namespace nelkor::platform
