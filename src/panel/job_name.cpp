/*
 * Builds a job's id from the open scene's file name and a tick count. GetSceneName takes the
 * host's current file name, removes its folder and extension, replaces characters a file name may
 * not hold and trims what Windows drops at the end. TickIdFromCount turns milliseconds since
 * system start into eight letters and digits. MakeJobId joins the two with an underscore.
 */
#include "panel/job_name.h"

#include "hostparams/texture_files.h"
#include "json/text_utils.h"

#include <max.h>

#include <windows.h>

#include <algorithm>

namespace zv {

namespace {

const wchar_t kTickDigits[] = L"abcdefghijklmnopqrstuvwxyz0123456789";

bool IsReservedFileChar(wchar_t c) { return c < 32 || std::wstring(L"\"*/:<>?\\|").find(c) != std::wstring::npos; }

std::wstring CurrentSceneFileName()
{
    Interface* core = GetCOREInterface();
    if (!core)
        return std::wstring();
    const MSTR& name = core->GetCurFileName();
    return std::wstring(name.data(), static_cast<size_t>(name.Length()));
}

}  // namespace

std::wstring TickIdFromCount(uint64_t ticks)
{
    std::wstring id;
    // A worked example: 37 ticks gives 37 % 36 = 1 ("b"), then 37 / 36 = 1 ("b"), then zeros
    // ("a"), so the id is "bbaaaaaa".
    for (int i = 0; i < 8; ++i) {
        id += kTickDigits[ticks % 36];
        ticks /= 36;
    }
    return id;
}

std::wstring MakeTickId() { return TickIdFromCount(GetTickCount64()); }

std::wstring GetSceneName()
{
    std::wstring name = FileNameFromPath(CurrentSceneFileName());
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos)
        name.erase(dot);
    if (name.empty())
        name = L"untitled";
    for (wchar_t& c : name)
        if (IsReservedFileChar(c))
            c = L'_';
    // Trimming after the replacement loop: "my scene .max" loses ".max" and then its trailing
    // space, giving "my scene".
    while (!name.empty() && (name.back() == L'.' || name.back() == L' '))
        name.pop_back();
    // A name made only of full stops or spaces, such as " .max", ends up empty here.
    if (name.empty())
        return L"untitled";
    // "CON" becomes "CON_", "nul.v2" becomes "nul_.v2".
    const size_t stemEnd = std::min(name.find(L'.'), name.size());
    if (IsWindowsDeviceName(name))
        name.insert(name.find_last_not_of(L' ', stemEnd - 1) + 1, L"_");
    return name;
}

std::wstring MakeJobId()
{
    const std::wstring tick = MakeTickId();
    return GetSceneName() + L"_" + tick;
}

}  // namespace zv
