// The number that follows a marker in a script's answer ("BAKED:3").
#pragma once

#include <cstdint>
#include <string>

namespace zv {

// `text` read as a decimal integer the way the standard string-to-int
// conversion reads it (leading blanks and a sign allowed, digits up to the
// first non-digit); -1 when no number can be read or it does not fit 32 bits.
int32_t ReadAnswerCount(const std::wstring& text);

}  // namespace zv
