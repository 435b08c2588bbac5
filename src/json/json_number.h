// Numbers in texts from outside: whether one may be written into JSON
// unquoted, and reading the number a text starts with.
#pragma once

#include <string>
#include <string_view>

namespace zv {

// The text's leading number, blanks before it skipped and any text after it
// ignored, read in the run-time library's locale; false when the text starts
// with no number or the number is out of range. Never throws.
bool ParseLeadingFloat(const std::wstring& text, float& value);

// True for exactly one JSON number: an optional "-", an integer part without
// leading zeros, an optional fraction and exponent; no blanks.
bool IsJsonNumber(std::wstring_view text);

}  // namespace zv
