// How animation.json writes every number that is not an integer.
#pragma once

#include <string>

namespace zv {

// Fixed-point with 9 decimals in the classic locale, trailing zeros and a
// trailing point removed; "-0" and values that are not finite give "0".
std::string FormatAnimNumber(double value);

}  // namespace zv
