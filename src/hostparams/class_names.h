// What class a host object is, by the names the host gives it.
#pragma once

#include <max.h>

#include <string>

namespace zv {

// The host's class name with localisation switched off.
std::wstring GetClassNameString(Animatable* anim);
// The host's Bitmap map, or a map whose class is CoronaBitmap, VRayBitmap or
// VRayHDRI (leading non-alphanumeric characters and case ignored).
bool IsBitmapTexmap(Animatable* map);

}  // namespace zv
