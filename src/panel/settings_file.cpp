/*
 * Builds the settings file path from the host's directory and reads or writes single string values
 * in it through the Windows private-profile functions.
 */
#include "panel/settings_file.h"

#include <max.h>

#include <windows.h>

namespace zv {

std::wstring GetSettingsPath()
{
    std::wstring path;
    // With no core interface or no directory the path stays empty and only the file name is
    // returned.
    if (Interface* core = GetCOREInterface()) {
        if (const MCHAR* dir = core->GetDir(kSettingsDirId))
            path = dir;
    }
    if (!path.empty() && path.back() != L'\\')
        path += L'\\';
    return path + L"Trivellum.ini";
}

std::wstring IniRead(const std::wstring& file, const wchar_t* section, const wchar_t* key,
                     const std::wstring& defaultValue)
{
    wchar_t buffer[1024] = {};
    // Passing an empty default makes a missing key and an empty value both copy zero characters,
    // which selects defaultValue.
    const DWORD copied = GetPrivateProfileStringW(section, key, L"", buffer, 1024, file.c_str());
    if (copied == 0)
        return defaultValue;
    return std::wstring(buffer, copied);
}

bool IniWrite(const std::wstring& file, const wchar_t* section, const wchar_t* key, const std::wstring& value)
{
    return WritePrivateProfileStringW(section, key, value.c_str(), file.c_str()) != FALSE;
}

}  // namespace zv
