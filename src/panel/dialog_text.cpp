/*
 * Helpers that read the panel's controls: text through a fixed buffer, trimming, and the chosen
 * conversion target.
 */
#include "panel/dialog_text.h"

#include "json/text_utils.h"
#include "resources/resource_ids.h"

namespace zv {

std::wstring GetDlgText(HWND window, int controlId)
{
    wchar_t buffer[2048] = {};
    // The returned count sets the string's length, so longer text is cut off.
    const UINT copied = GetDlgItemTextW(window, controlId, buffer, 2048);
    return std::wstring(buffer, copied);
}

std::wstring Trim(const std::wstring& text)
{
    return Trim(text, L" \t\r\n");
}

std::wstring GetBlenderTarget(HWND panel)
{
    return IsDlgButtonChecked(panel, IDC_TARGET_LEGACY) == BST_CHECKED ? L"5.1" : L"5.2";
}

}  // namespace zv
