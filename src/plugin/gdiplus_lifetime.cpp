/*
 * Holds the GDI+ token between start and stop; zero marks GDI+ as not running.
 */
#include "plugin/gdiplus_lifetime.h"

#include "panel/banner.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

namespace zv {

namespace {
ULONG_PTR gdiplusToken = 0;
}  // namespace

void StartGdiplus()
{
    Gdiplus::GdiplusStartupInput input;  // version 1, no debug callback, nothing suppressed
    // A failed start leaves the token zero, so StopGdiplus never shuts down what never started.
    if (Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr) != Gdiplus::Ok)
        gdiplusToken = 0;
}

void StopGdiplus()
{
    DeleteBannerBitmap();
    if (gdiplusToken != 0) {
        Gdiplus::GdiplusShutdown(gdiplusToken);
        gdiplusToken = 0;
    }
}

}  // namespace zv
