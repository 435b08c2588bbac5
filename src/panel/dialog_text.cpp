#include "panel/dialog_text.h"

#include "resources/resource_ids.h"

namespace zv {

std::wstring GetDlgText(HWND window, int controlId)
{
    wchar_t buffer[2048] = {};
    const UINT copied = GetDlgItemTextW(window, controlId, buffer, 2048);
    return std::wstring(buffer, copied);
}

std::wstring Trim(const std::wstring& text)
{
    const wchar_t* blanks = L" \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::wstring::npos)
        return std::wstring();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::wstring GetBlenderTarget(HWND panel)
{
    return IsDlgButtonChecked(panel, IDC_TARGET_LEGACY) == BST_CHECKED ? L"5.1" : L"5.2";
}

}  // namespace zv
