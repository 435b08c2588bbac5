// What is modal or leaves the process goes through these small replaceable
// functions, so tests can record the question and give the answer. Each
// setter returns the function it replaces; an empty function restores the
// real one (the Windows call).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace zv {

// MessageBoxW: the box's answer (IDOK, IDYES, IDNO, ...).
int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags);
using MessageBoxFn = std::function<int(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags)>;
MessageBoxFn SetMessageBoxFn(MessageBoxFn fn);

// The folder picker (SHBrowseForFolderW, file-system folders only, new dialog
// style), opened at startFolder when that is not empty. True with the picked
// folder's path; false when cancelled or the pick has no file-system path.
bool PickFolder(HWND owner, const std::wstring& title, const std::wstring& startFolder, std::wstring& picked);
using PickFolderFn =
    std::function<bool(HWND owner, const std::wstring& title, const std::wstring& startFolder, std::wstring& picked)>;
PickFolderFn SetPickFolderFn(PickFolderFn fn);

// Opens a web address in the user's browser (ShellExecuteW "open").
void OpenWebAddress(const std::wstring& address);
using OpenWebAddressFn = std::function<void(const std::wstring& address)>;
OpenWebAddressFn SetOpenWebAddressFn(OpenWebAddressFn fn);

// The folder picker's callback: selects the start folder (data) when the
// picker opens.
int CALLBACK BrowseFolderCallback(HWND dialog, UINT message, LPARAM lParam, LPARAM data);

}  // namespace zv
