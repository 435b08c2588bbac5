#include "json/text_utils.h"

#include <cctype>
#include <cstdint>
#include <cwchar>
#include <cwctype>

namespace zv {

namespace {

// ASCII lowered by table: parameter names mix upper- and lower-case letters,
// digits and underscores, and a test per kind of character would be guessed
// wrong at every change. The run-time library lowers A-Z to a-z and keeps the
// rest of ASCII in every locale (Windows lowers "I" to "i" also for Turkish
// unless asked for linguistic casing), so only other characters ask it.
struct AsciiLower {
    wchar_t of[128];
    constexpr AsciiLower() : of()
    {
        for (int c = 0; c < 128; ++c)
            of[c] = static_cast<wchar_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
};
constexpr AsciiLower kAsciiLower;

wchar_t Fold(wchar_t c)
{
    if (c < 128)
        return kAsciiLower.of[c];
    return static_cast<wchar_t>(std::towlower(c));
}
char Fold(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

template <class Char> bool Starts(std::basic_string_view<Char> text, std::basic_string_view<Char> prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

template <class Char> bool Ends(std::basic_string_view<Char> text, std::basic_string_view<Char> suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

template <class Char> bool SameNoCase(std::basic_string_view<Char> a, std::basic_string_view<Char> b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Fold(a[i]) != Fold(b[i]))
            return false;
    }
    return true;
}

template <class Char>
std::basic_string<Char> Trimmed(std::basic_string_view<Char> text, std::basic_string_view<Char> blanks)
{
    const size_t first = text.find_first_not_of(blanks);
    if (first == text.npos)
        return std::basic_string<Char>();
    return std::basic_string<Char>(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

wchar_t UpperAscii(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; }

bool SameAsUpperAscii(std::wstring_view text, std::wstring_view upper)
{
    if (text.size() != upper.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (UpperAscii(text[i]) != upper[i])
            return false;
    }
    return true;
}

}  // namespace

std::wstring ToLowerCopy(std::wstring_view text)
{
    std::wstring out(text);
    for (wchar_t& c : out)
        c = Fold(c);
    return out;
}

bool StartsWith(std::wstring_view text, std::wstring_view prefix) { return Starts(text, prefix); }
bool StartsWith(std::string_view text, std::string_view prefix) { return Starts(text, prefix); }
bool EndsWith(std::wstring_view text, std::wstring_view suffix) { return Ends(text, suffix); }
bool EndsWith(std::string_view text, std::string_view suffix) { return Ends(text, suffix); }
bool EqualsNoCase(std::wstring_view a, std::wstring_view b) { return SameNoCase(a, b); }
bool EqualsNoCase(std::string_view a, std::string_view b) { return SameNoCase(a, b); }

size_t SampledKeyNoCase(const wchar_t* text, size_t& length)
{
    // An index of an object's parameter names keys every one of its hundreds
    // of names and looks up only the few that are read: hashing every
    // character cost more than the lookups. Names of one object rarely share
    // their length and first, middle and last characters.
    // Counted here: a call into the run-time library for each of a few
    // hundred short names per node costs more than the loop.
    const wchar_t* end = text;
    while (*end)
        ++end;
    length = static_cast<size_t>(end - text);
    if (length == 0)
        return 0;
    const uint64_t sample = static_cast<uint64_t>(static_cast<uint16_t>(Fold(text[0]))) |
                            static_cast<uint64_t>(static_cast<uint16_t>(Fold(text[length / 2]))) << 16 |
                            static_cast<uint64_t>(static_cast<uint16_t>(Fold(text[length - 1]))) << 32 |
                            static_cast<uint64_t>(length) << 48;
    const uint64_t mixed = sample * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(mixed ^ (mixed >> 29));
}

std::wstring Trim(std::wstring_view text, std::wstring_view blanks) { return Trimmed(text, blanks); }
std::string Trim(std::string_view text, std::string_view blanks) { return Trimmed(text, blanks); }

bool IsWindowsDeviceName(std::wstring_view name)
{
    std::wstring_view stem = name.substr(0, name.find(L'.'));
    while (!stem.empty() && stem.back() == L' ')
        stem.remove_suffix(1);
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"}) {
        if (SameAsUpperAscii(stem, device))
            return true;
    }
    if (stem.size() != 4 ||
        !(SameAsUpperAscii(stem.substr(0, 3), L"COM") || SameAsUpperAscii(stem.substr(0, 3), L"LPT")))
        return false;
    const wchar_t digit = stem[3];
    return (digit >= L'0' && digit <= L'9') || digit == L'\u00b9' || digit == L'\u00b2' || digit == L'\u00b3';
}

}  // namespace zv
