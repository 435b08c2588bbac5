// The banner picture at the top of the panel, decoded from a PNG resource
// with GDI+ (which the plug-in starts and stops).
#pragma once

#include <windows.h>

namespace zv {

// The banner resource for a window's DPI (0 read as 96): the large picture above 143.
int BannerResourceForDpi(UINT dpi);

// Decodes the RCDATA PNG resource and shows it in the picture control; keeps
// the bitmap until replaced or deleted. False when anything fails.
bool LoadBannerImage(HWND control, int resourceId, HINSTANCE instance);

// Deletes the kept banner bitmap, if any.
void DeleteBannerBitmap();

}  // namespace zv
