/*
 * Reads the renderer's background source, colour and map handle through one snippet that answers
 * three '|'-separated parts. FindBackgroundTexmap turns the handle text back into a texture map
 * after strict digit parsing.
 */
#include "scene/renderer_background.h"

#include "hostparams/maxscript_run.h"

#include <limits>

namespace zv {

namespace {

// Each part stays empty when the current renderer has no such property.
const wchar_t kBackgroundScript[] =
    L"(local s = \"\"; local c = \"\"; local h = \"\";"
    L"try ( s = (renderers.current.bg_source as string) ) catch();"
    L"try ( local cc = renderers.current.bg_color; c = ((cc.r/255.0) as string) + \",\" + ((cc.g/255.0) as string)"
    L" + \",\" + ((cc.b/255.0) as string) ) catch();"
    L"try ( local tm = renderers.current.bg_texmap; if tm != undefined then h = ((getHandleByAnim tm) as string) )"
    L" catch();(s + \"|\" + c + \"|\" + h))";

// Digits only: no sign, blank or overflow slips through as another handle.
bool ParseHandle(const std::wstring& text, AnimHandle& handle)
{
    if (text.empty())
        return false;
    unsigned long long value = 0;
    const unsigned long long max = std::numeric_limits<unsigned long long>::max();
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return false;
        const unsigned digit = static_cast<unsigned>(c - L'0');
        // This stops before value * 10 + digit could exceed the maximum. For example, value
        // 1844674407370955161 with digit 6 exceeds (max - 6) / 10 = 1844674407370955160, so it
        // returns false.
        if (value > (max - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    handle = value;
    return true;
}

}  // namespace

bool ReadRendererBackground(RendererBackground& background)
{
    const std::wstring answer = RunMaxScriptForString(kBackgroundScript);
    const size_t first = answer.find(L'|');
    // The source must be non-empty and something must follow the first bar, so "|x|y" and "x|"
    // both fail. "x||" passes, with empty colour and handle.
    if (first == std::wstring::npos || first == 0 || first + 1 == answer.size())
        return false;
    const size_t second = answer.find(L'|', first + 1);
    if (second == std::wstring::npos)
        return false;
    background.source = answer.substr(0, first);
    background.color = answer.substr(first + 1, second - first - 1);
    // The handle takes everything after the second bar, including any further bars.
    background.handle = answer.substr(second + 1);
    return true;
}

Texmap* FindBackgroundTexmap(const std::wstring& handleText)
{
    AnimHandle handle = 0;
    if (!ParseHandle(handleText, handle))
        return nullptr;
    Animatable* anim = Animatable::GetAnimByHandle(handle);
    // A handle can name an animatable of another kind; the super class check turns that into null.
    return anim && anim->SuperClassID() == TEXMAP_CLASS_ID ? static_cast<Texmap*>(anim) : nullptr;
}

}  // namespace zv
