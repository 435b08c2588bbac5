// Reading one integer member out of a small JSON answer by a plain text scan.
#pragma once

#include <cstdint>
#include <string>

namespace zv {

// Finds the first "key", then blanks or tabs, ":", blanks or tabs, an optional
// sign and decimal digits. False when the first occurrence is not followed by
// that. Digits beyond the 32-bit range saturate.
bool JsonFindInt(const std::wstring& text, const std::wstring& key, int32_t& value);

}  // namespace zv
