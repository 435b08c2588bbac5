/*
 * Routes message boxes, the folder picker and opening a web address through replaceable functions.
 * Each function keeps a std::function slot; when the slot is set it is called, and otherwise the
 * Windows call runs. The setters swap a new function into its slot and return the old one, so a
 * caller can put it back later. The folder picker passes the start folder's pointer to
 * BrowseFolderCallback, which selects that folder once the dialog has opened.
 */
#include "panel/modal_seams.h"

#include <shellapi.h>
#include <shlobj.h>

#include <utility>

namespace zv {

namespace {

MessageBoxFn& MessageBoxSlot()
{
    // As a function-local static, the slot is built on first use, so nothing depends on the order
    // in which statics are initialised.
    static MessageBoxFn fn;
    return fn;
}

PickFolderFn& PickFolderSlot()
{
    static PickFolderFn fn;
    return fn;
}

OpenWebAddressFn& OpenWebAddressSlot()
{
    static OpenWebAddressFn fn;
    return fn;
}

// The old function is moved out before the new one is assigned, so the caller gets back exactly
// what was there. Passing an empty function brings the Windows call back.
template <class Fn> Fn Replace(Fn& slot, Fn fn)
{
    Fn previous = std::move(slot);
    slot = std::move(fn);
    return previous;
}

}  // namespace

int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags)
{
    if (MessageBoxSlot())
        return MessageBoxSlot()(owner, text, caption, flags);
    return MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
}

MessageBoxFn SetMessageBoxFn(MessageBoxFn fn) { return Replace(MessageBoxSlot(), std::move(fn)); }

int CALLBACK BrowseFolderCallback(HWND dialog, UINT message, LPARAM, LPARAM data)
{
    // With wParam TRUE, lParam is read as a path string: the start folder's characters. A zero
    // data (no start folder) leaves the picker's default selection.
    if (message == BFFM_INITIALIZED && data)
        SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, data);
    return 0;
}

bool PickFolder(HWND owner, const std::wstring& title, const std::wstring& startFolder, std::wstring& picked)
{
    if (PickFolderSlot())
        return PickFolderSlot()(owner, title, startFolder, picked);
    BROWSEINFOW info = {};
    info.hwndOwner = owner;
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    info.lpfn = BrowseFolderCallback;
    // The pointer stays valid for the whole call, because startFolder outlives the modal
    // SHBrowseForFolderW.
    info.lParam = startFolder.empty() ? 0 : reinterpret_cast<LPARAM>(startFolder.c_str());
    PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&info);
    if (!list)
        return false;
    wchar_t path[MAX_PATH] = {};
    const bool ok = SHGetPathFromIDListW(list, path) != FALSE;
    // The ID list is freed whether or not it converted. On failure picked is left unchanged.
    CoTaskMemFree(list);
    if (ok)
        picked = path;
    return ok;
}

PickFolderFn SetPickFolderFn(PickFolderFn fn) { return Replace(PickFolderSlot(), std::move(fn)); }

void OpenWebAddress(const std::wstring& address)
{
    if (OpenWebAddressSlot()) {
        OpenWebAddressSlot()(address);
        return;
    }
    ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

OpenWebAddressFn SetOpenWebAddressFn(OpenWebAddressFn fn) { return Replace(OpenWebAddressSlot(), std::move(fn)); }

}  // namespace zv
