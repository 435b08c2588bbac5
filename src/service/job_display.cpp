/*
 * Maps service status words and ISO creation times to the texts shown in the jobs list.
 */
#include "service/job_display.h"

namespace zv {

std::wstring StatusText(const std::wstring& status)
{
    static const struct {
        const wchar_t* status;
        const wchar_t* text;
    } kTexts[] = {
        {L"ready", L"Done"},          {L"processing", L"Processing..."},
        {L"received", L"In queue"},   {L"uploading", L"Uploading..."},
        {L"error", L"Error"},         {L"overlimit", L"Scene over limit (not charged)"},
        {L"cancelled", L"Cancelled"},
    };
    if (status.empty())
        return L"?";
    for (const auto& entry : kTexts) {
        if (status == entry.status)
            return entry.text;
    }
    return status;
}

bool IsJobInProgress(const std::wstring& status)
{
    return status == L"processing" || status == L"received" || status == L"uploading";
}

std::wstring FormatCreatedAt(const std::wstring& text)
{
    // Text of 16 or more characters is cut to its first 16, which ends at the minutes of an ISO
    // time, and a T at index 10 becomes a blank; shorter text is returned unchanged.
    if (text.size() <= 15)
        return text;
    std::wstring shown = text.substr(0, 16);
    if (shown[10] == L'T')
        shown[10] = L' ';
    return shown;
}

}  // namespace zv
