/*
 * Builds pieces of MAXScript source: escaping of text placed in quoted literals, and a line
 * binding a local variable to a host object through its animatable handle.
 */
#include "hostparams/maxscript_text.h"

namespace zv {

std::wstring EscapeMaxScriptString(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        if (c == L'"' || c == L'\\')
            out.push_back(L'\\');
        out.push_back(c);
    }
    return out;
}

std::wstring MakeAnimByHandleLine(Animatable* anim, const std::wstring& variableName)
{
    const AnimHandle handle = anim ? Animatable::GetHandleByAnim(anim) : 0;
    // Handle 0 is treated as no handle, and a null object gives the same empty line.
    if (handle == 0)
        return std::wstring();
    const std::wstring number = std::to_wstring(static_cast<unsigned long long>(handle));
    std::wstring line;
    line.reserve(variableName.size() + number.size() + 26);
    line += L"local ";
    line += variableName;
    line += L" = getAnimByHandle ";
    line += number;
    line += L';';
    return line;
}

}  // namespace zv
