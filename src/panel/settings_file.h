// The settings file that keeps the panel's settings between runs of the host:
// "Trivellum.ini" in the host's folder of directory id 26, section "Settings".
#pragma once

#include <string>

namespace zv {

const int kSettingsDirId = 26;
const wchar_t kSettingsSection[] = L"Settings";
const wchar_t kKeyApiToken[] = L"apiToken";
const wchar_t kKeyExchangeFolder[] = L"exchangeFolder";
const wchar_t kKeyExportDisplacement[] = L"exportDisplacement";
const wchar_t kKeyBlenderTarget[] = L"blenderTarget";
const wchar_t kKeyB2mFolder[] = L"b2mFolder";

// The host's folder with a backslash (unless empty) and "Trivellum.ini"; with
// no host folder the bare file name, which Windows looks up in its own folder.
std::wstring GetSettingsPath();

// The key's value; a missing key or an empty value gives the default.
// Values longer than 1023 characters are cut.
std::wstring IniRead(const std::wstring& file, const wchar_t* section, const wchar_t* key,
                     const std::wstring& defaultValue);
// True when the value was written. Only the token's save looks at it: a
// failed write of the other settings is not reported.
bool IniWrite(const std::wstring& file, const wchar_t* section, const wchar_t* key, const std::wstring& value);

}  // namespace zv
