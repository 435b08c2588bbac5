// A picture of a window as it draws itself: the client area and every child
// control, each printed into a bitmap (Wine's null driver draws no screen),
// saved as PNG with GDI+. The caller has GDI+ running.
#pragma once

#include <windows.h>

#include <string>

namespace hostsim {

bool SaveWindowPicture(HWND window, const std::wstring& pngPath);

}  // namespace hostsim
