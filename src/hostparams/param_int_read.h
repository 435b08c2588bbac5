// A whole-number setting that some classes keep as an integer and others as a
// float (a count, a mode switch).
#pragma once

#include <max.h>

#include <cstdint>

namespace zv {

// An integer parameter gives its value, a float parameter its value truncated
// toward zero; anything else gives `fallback`: a missing parameter, another
// type, and a float that is NaN or outside the 32-bit range (no undefined
// conversion).
int32_t ReadIntOrFloatParam(Animatable* anim, const wchar_t* name, int32_t fallback);

}  // namespace zv
