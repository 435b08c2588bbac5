// Small text helpers for every folder and the tools: case folding, prefixes,
// suffixes and trimming, in wide and narrow form.
#pragma once

#include <string>
#include <string_view>

namespace zv {

// towlower on every character.
std::wstring ToLowerCopy(std::wstring_view text);

bool StartsWith(std::wstring_view text, std::wstring_view prefix);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::wstring_view text, std::wstring_view suffix);
bool EndsWith(std::string_view text, std::string_view suffix);

// Same length and the same characters after towlower (narrow: tolower of each byte).
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
// A cheap hash key of a text that ends at its first null, and the text's
// length: the length and three characters, folded as EqualsNoCase folds them.
// For tables that compare the texts of equal keys in full.
size_t SampledKeyNoCase(const wchar_t* text, size_t& length);

// The text without leading and trailing characters from `blanks`.
std::wstring Trim(std::wstring_view text, std::wstring_view blanks);
std::string Trim(std::string_view text, std::string_view blanks);

// True when Windows opens a device, not a file, for this name: CON, PRN, AUX,
// NUL, the console's CONIN$ and CONOUT$, COM0-9 or LPT0-9 (also COM and LPT
// with a superscript 1, 2 or 3), in any case, judged on the part before the
// first "." with trailing spaces dropped, as Windows does: "con .fbx" and
// "conin$.max" are the console.
bool IsWindowsDeviceName(std::wstring_view name);

}  // namespace zv
