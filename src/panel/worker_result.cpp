/*
 * Noexcept helpers for worker results: one converts UTF-8 error words into a record, reporting a
 * throw as false; the other shows a box, swallowing any throw.
 */
#include "panel/worker_result.h"

#include "json/utf8_decode.h"

#include "panel/modal_seams.h"
#include "panel/panel_messages.h"

namespace zv {

bool ErrorWordsInto(std::wstring& error, const char* words) noexcept
{
    try {
        error = FromUtf8(words);
        return true;
    } catch (...) {
        return false;
    }
}

void ShowBoxIfPossible(HWND owner, const wchar_t* text, const wchar_t* more, UINT flags) noexcept
{
    try {
        ShowMessageBox(owner, std::wstring(text) + more, kPanelCaption, flags);
    } catch (...) {
        // The line beside it already tells what happened.
    }
}

}  // namespace zv
