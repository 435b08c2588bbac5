/*
 * Classifies host objects by their class. It reads the host's class name, and recognises
 * bitmap-style texture maps either by the Bitmap class id or by a lower-cased class name.
 */
#include "hostparams/class_names.h"

#include "json/text_utils.h"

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
    // Leading non-alphanumeric characters are skipped before comparing, so a class name that
    // starts with symbols can still match.
    while (start < name.size() && !iswalnum(name[start]))
        ++start;
    const std::wstring key = ToLowerCopy(std::wstring_view(name).substr(start));
    return key == L"coronabitmap" || key == L"vraybitmap" || key == L"vrayhdri";
}

}  // namespace zv
