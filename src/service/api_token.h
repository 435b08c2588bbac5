// What an API token may hold. The service issues tokens of printable ASCII
// only; anything else (a blank, a control character, any non-ASCII letter)
// is a typing or pasting slip, and a header line is no place for it: a line
// break would end the Authorization header, and a WinHTTP that narrows wide
// header characters to bytes turns U+010A into a line feed.
#pragma once

#include <string>

namespace zv {

// True when every character is printable ASCII (0x21 to 0x7E); an empty token
// too, which the callers refuse with their own words.
bool IsWellFormedToken(const std::wstring& token);

// The error text for a token that is not well formed; no request carries it.
// It names what a token may hold, since the fault is the user's to mend.
extern const wchar_t kBadTokenText[];

}  // namespace zv
