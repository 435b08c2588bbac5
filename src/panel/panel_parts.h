// The panel's own pieces, shared by its source files only.
#pragma once

#include <windows.h>

#include <string>

namespace zv {

// WM_INITDIALOG: fills the controls from the settings file, the banner, the
// jobs list's columns. The dialog procedure then starts a silent jobs refresh.
void StartPanel(HWND panel);

// WM_COMMAND.
void HandlePanelCommand(HWND panel, int controlId, int notification);

// Where the open panel's settings file path is kept.
std::wstring& PanelSettingsPathStorage();

// The module instance the open panel was made from.
HINSTANCE PanelInstance();

}  // namespace zv
