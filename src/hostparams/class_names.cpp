#include "class_names.h"

std::wstring GetClassNameString(Animatable* anim)
{
    MSTR name;
    anim->GetClassName(name, false);
    return name.data();
}
