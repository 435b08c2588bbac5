// What class a host object is, by the names the host gives it.
#pragma once

#include <max.h>

#include <string>

// The host's class name with localisation switched off.
std::wstring GetClassNameString(Animatable* anim);
