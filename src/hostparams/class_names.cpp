#include "hostparams/class_names.h"

#include <cwctype>

namespace zv {

std::wstring GetClassNameString(Animatable* anim)
{
    MSTR name;
    anim->GetClassName(name, false);
    return name.data();
}

bool IsBitmapTexmap(Animatable* map)
{
    if (!map)
        return false;
    if (map->ClassID() == Class_ID(BMTEX_CLASS_ID, 0))
        return true;
    const std::wstring name = GetClassNameString(map);
    size_t start = 0;
    while (start < name.size() && !iswalnum(name[start]))
        ++start;
    std::wstring key;
    for (size_t i = start; i < name.size(); ++i)
        key.push_back(static_cast<wchar_t>(towlower(name[i])));
    return key == L"coronabitmap" || key == L"vraybitmap" || key == L"vrayhdri";
}

} // namespace zv
