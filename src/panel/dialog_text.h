// Reading the panel's controls.
#pragma once

#include <windows.h>

#include <string>

namespace zv {

// The control's text, at most 2047 characters.
std::wstring GetDlgText(HWND window, int controlId);

// The text without leading and trailing spaces, tabs, carriage returns and line feeds.
std::wstring Trim(const std::wstring& text);

// "5.1" when the legacy conversion path is selected, else "5.2".
std::wstring GetBlenderTarget(HWND panel);

}  // namespace zv
