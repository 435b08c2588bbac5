// Numbers in texts from outside: whether one may be written into JSON
// unquoted, and reading the number a text starts with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zv {

// The text's leading number, blanks before it skipped and any text after it
// ignored, read in the run-time library's locale; false when the text starts
// with no number or the number is out of range. Never throws.
bool ParseLeadingFloat(const std::wstring& text, float& value);
// The same for a decimal integer (a sign allowed, digits up to the first
// non-digit); false also when it does not fit 32 bits.
bool ParseLeadingInt32(const std::wstring& text, int32_t& value);

// True for exactly one JSON number: an optional "-", an integer part without
// leading zeros, an optional fraction and exponent; no blanks. A number that
// does not fit a double is none: "1e999", which strict readers refuse, and
// "1e-999", which would come out as 0.
bool IsJsonNumber(std::wstring_view text);

}  // namespace zv
