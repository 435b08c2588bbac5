// Names that survive the FBX exporter and the conversion service unchanged:
// no blanks, control characters or punctuation, at most 56 bytes of UTF-8.
#pragma once

#include <string>

namespace zv {

// The name with every unsafe character replaced by "_", each run of "_" made one,
// and trailing "_" removed; may be empty.
std::wstring SanitizeName(const std::wstring& name);
// SanitizeName of the name; when that is longer than 56 UTF-8 bytes it is cut
// and ends in "_" and NameHash of the name as given, so cut names stay apart.
std::wstring SafeMaterialName(const std::wstring& name);
// Six lower-case hexadecimal digits: a 24-bit djb2 hash of the UTF-16 units.
std::wstring NameHash(const std::wstring& name);

}  // namespace zv
