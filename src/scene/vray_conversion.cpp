/*
 * Runs the V-Ray to Corona converter script only when an environment switch allows it, then sorts
 * its text answer into a VRayConvertResult. An answer starting "CONVERTED:" carries a count, one
 * starting "ERROR:" carries a message, and any other non-empty answer is reported as unexpected.
 */
#include "scene/vray_conversion.h"

#include "hostparams/maxscript_run.h"
#include "json/json_number.h"
#include "scene/prep_scripts.h"

#include <windows.h>

namespace zv {

namespace {

bool ConversionSwitchedOn()
{
    wchar_t value[8] = {};
    // A longer value does not fit: the call answers the size it would need.
    const DWORD length = GetEnvironmentVariableW(L"ZENTROVA_VRAY_CONVERT", value, 8);
    // A length of 0 means the variable is unset or empty, and 8 or more is the size the value
    // would need, so only a fitting value starting with 1 switches conversion on.
    return length >= 1 && length <= 7 && value[0] == L'1';
}

bool StartsWith(const std::wstring& text, const std::wstring& head) { return text.compare(0, head.size(), head) == 0; }

}  // namespace

VRayConvertResult ConvertVRayMaterialsToCorona()
{
    VRayConvertResult result;
    if (!ConversionSwitchedOn())
        return result;
    const std::wstring answer = RunMaxScriptForString(VRayToCoronaScript());
    if (answer.empty() || answer == L"NONE")
        return result;
    result.attempted = true;
    const std::wstring converted = L"CONVERTED:";
    const std::wstring failed = L"ERROR:";
    if (StartsWith(answer, converted)) {
        result.converted = true;
        // Preset to -1 for the unreadable case the result's field describes; for example,
        // "CONVERTED:12" parses the text after the prefix into 12.
        result.count = -1;
        ParseLeadingInt32(answer.substr(converted.size()), result.count);
    } else if (StartsWith(answer, failed)) {
        result.message = answer.substr(failed.size());
    } else {
        result.message = L"Unexpected script answer: " + answer;
    }
    return result;
}

}  // namespace zv
