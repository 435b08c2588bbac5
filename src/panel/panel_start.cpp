// What the panel shows when it opens.
#include "buildinfo/build_facts.h"
#include "panel/banner.h"
#include "panel/panel_parts.h"
#include "panel/panel_window.h"
#include "panel/settings_file.h"
#include "panel/token_store.h"
#include "resources/resource_ids.h"
#include "service/service_address.h"

#include <commctrl.h>

namespace zv {

namespace {

// The width is in pixels. The callers below convert it from dialog units.
void InsertColumn(HWND list, int index, int width, const wchar_t* text)
{
    LVCOLUMNW column = {};
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    column.cx = width;
    column.pszText = const_cast<wchar_t*>(text);
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

// The service's host name, as the link under the panel shows it.
std::wstring ServiceHostName()
{
    const std::wstring& base = ServiceBaseUrl();
    const size_t scheme = base.find(L"://");
    // Everything after the first "://" is kept, including any port or path. A base with no scheme
    // is returned whole.
    return scheme == std::wstring::npos ? base : base.substr(scheme + 3);
}

}  // namespace

void StartPanel(HWND panel)
{
    SetDlgItemTextW(panel, IDC_VERSION, (std::wstring(L"v") + GetVersionString()).c_str());

    // The path is stored for the panel's other handlers first, and then read back through the
    // stored copy.
    const std::wstring& settings = PanelSettingsPathStorage() = GetSettingsPath();
    SetDlgItemTextW(panel, IDC_TOKEN, ReadApiToken(settings).c_str());
    SetDlgItemTextW(panel, IDC_EXCHANGE_FOLDER, IniRead(settings, kSettingsSection, kKeyExchangeFolder, L"").c_str());
    // Only the exact text "true" checks the box. A missing key reads as "false".
    const bool displacement = IniRead(settings, kSettingsSection, kKeyExportDisplacement, L"false") == L"true";
    CheckDlgButton(panel, IDC_EXPORT_DISPLACEMENT, displacement ? BST_CHECKED : BST_UNCHECKED);
    // Only "5.1" selects the legacy target. Any other value, including a missing key (read as
    // "5.2"), selects the current one.
    const bool legacy = IniRead(settings, kSettingsSection, kKeyBlenderTarget, L"5.2") == L"5.1";
    CheckRadioButton(panel, IDC_TARGET_LEGACY, IDC_TARGET_CURRENT, legacy ? IDC_TARGET_LEGACY : IDC_TARGET_CURRENT);
    SetDlgItemTextW(panel, IDC_SITE_LINK, ServiceHostName().c_str());

    // The bar's range is 0 to 100, the positions passed by the download handlers, which use 50
    // when the length is unknown.
    SendDlgItemMessageW(panel, IDC_PROGRESS, PBM_SETRANGE, 0, MAKELPARAM(0, 100));

    LoadBannerImage(GetDlgItem(panel, IDC_BANNER), BannerResourceForDpi(GetDpiForWindow(panel)), PanelInstance());

    HWND list = GetDlgItem(panel, IDC_JOB_LIST);
    const DWORD styles = LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER;
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, styles, styles);
    // MapDialogRect turns dialog units into pixels for the dialog's font. 110 becomes the Scene
    // column's width, 55 (the bottom) the Status column's and 52 the Date column's.
    RECT units = {0, 0, 110, 55};
    MapDialogRect(panel, &units);
    RECT dateUnits = {0, 0, 52, 0};
    MapDialogRect(panel, &dateUnits);
    InsertColumn(list, 0, units.right, L"Scene");
    InsertColumn(list, 1, units.bottom, L"Status");
    InsertColumn(list, 2, dateUnits.right, L"Date");
}

}  // namespace zv
