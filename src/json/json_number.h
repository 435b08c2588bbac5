// Whether a text from outside may be written into JSON unquoted as a number.
#pragma once

#include <string_view>

namespace zv {

// True for exactly one JSON number: an optional "-", an integer part without
// leading zeros, an optional fraction and exponent; no blanks.
bool IsJsonNumber(std::wstring_view text);

}  // namespace zv
