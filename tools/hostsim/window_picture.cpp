/*
 * Saves a window's client area as a PNG file. SaveWindowPicture prints the window into an
 * offscreen bitmap, then paints each visible child over it through PrintChild, with group boxes
 * drawn first. It then hands the bitmap to GDI+ with the encoder PngEncoder finds. GDI+ must
 * already be started by the caller.
 */
#include "window_picture.h"

#include <objidl.h>
#include <gdiplus.h>

#include <vector>

namespace hostsim {

namespace {

bool PngEncoder(CLSID& encoder)
{
    UINT count = 0, bytes = 0;
    // The first call gives only the encoder count and the buffer size in bytes; the codec array
    // and the strings it points to share that one buffer.
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0)
        return false;
    std::vector<BYTE> buffer(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok)
        return false;
    for (UINT i = 0; i < count; ++i) {
        if (wcscmp(codecs[i].MimeType, L"image/png") == 0) {
            encoder = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

bool IsClass(HWND window, const wchar_t* name)
{
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    return _wcsicmp(className, name) == 0;
}

bool IsGroupBox(HWND child)
{
    return IsClass(child, L"Button") && (GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// Controls that do not paint their whole background when printed get the
// colour the screen would show under them.
int BackgroundColour(HWND child)
{
    return IsClass(child, L"Edit") || IsClass(child, L"SysListView32") ? COLOR_WINDOW : COLOR_BTNFACE;
}

// Prints one child into its own bitmap and copies it to its place in the
// top window's picture, then its own children (a list view's header).
void PrintChild(HWND top, HWND child, HDC target)
{
    RECT rect;
    GetWindowRect(child, &rect);
    // Maps both corners from screen to top-window client coordinates. A child at screen (110,220)
    // in a client area whose origin is at (100,200) lands at (10,20).
    MapWindowPoints(HWND_DESKTOP, top, reinterpret_cast<POINT*>(&rect), 2);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return;
    HDC childDc = CreateCompatibleDC(target);
    HBITMAP bitmap = CreateCompatibleBitmap(target, width, height);
    HGDIOBJ old = SelectObject(childDc, bitmap);
    const RECT whole = {0, 0, width, height};
    // Filled first, so parts the control leaves unpainted show the system colour instead of
    // undefined bitmap contents.
    FillRect(childDc, &whole, GetSysColorBrush(BackgroundColour(child)));
    PrintWindow(child, childDc, 0);
    BitBlt(target, rect.left, rect.top, width, height, childDc, 0, 0, SRCCOPY);
    SelectObject(childDc, old);
    DeleteObject(bitmap);
    DeleteDC(childDc);
    // Children are drawn after their parent so they cover it; hidden ones are skipped at every
    // depth.
    for (HWND inner = GetWindow(child, GW_CHILD); inner; inner = GetWindow(inner, GW_HWNDNEXT)) {
        if (IsWindowVisible(inner))
            PrintChild(top, inner, target);
    }
}

}  // namespace

bool SaveWindowPicture(HWND window, const std::wstring& pngPath)
{
    RECT client;
    // A client area with zero width or height gives no bitmap to draw into, so the function
    // returns false before any GDI object is created.
    if (!GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0)
        return false;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made compatible with the screen DC, not the new memory DC, whose initial 1x1 monochrome
    // bitmap would make the picture monochrome.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // PW_CLIENTONLY keeps the print the same size as the client-rect bitmap.
    PrintWindow(window, dc, PW_CLIENTONLY);
    // Group boxes first, so the controls inside them stay on top.
    for (int pass = 0; pass < 2; ++pass) {
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            // Pass 0 draws only group boxes and pass 1 draws everything else, so controls inside a
            // box are not painted over.
            if (IsWindowVisible(child) && IsGroupBox(child) == (pass == 0))
                PrintChild(window, child, dc);
        }
    }
    // The bitmap is selected out of the DC before GDI+ reads it.
    SelectObject(dc, old);
    DeleteDC(dc);

    bool saved = false;
    CLSID encoder;
    if (PngEncoder(encoder)) {
        Gdiplus::Bitmap picture(bitmap, nullptr);
        saved =
            picture.GetLastStatus() == Gdiplus::Ok && picture.Save(pngPath.c_str(), &encoder, nullptr) == Gdiplus::Ok;
    }
    // The GDI bitmap is freed whether or not the encoder was found or the save succeeded.
    DeleteObject(bitmap);
    return saved;
}

}  // namespace hostsim
