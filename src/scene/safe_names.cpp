#include "scene/safe_names.h"

namespace zv {

namespace {

const size_t kMaxNameBytes = 56;
// A cut name keeps less than this, leaving room for "_" and six hash digits.
const size_t kCutBelowBytes = 50;

bool InRange(wchar_t c, unsigned first, unsigned last) { return c >= first && c <= last; }

// Letters of every script stay; ASCII punctuation, blanks, symbols, surrogates,
// private use and full-width punctuation do not.
bool IsSafeUnit(wchar_t c)
{
    if (InRange(c, L'a', L'z') || InRange(c, L'A', L'Z') || InRange(c, L'0', L'9') || c == L'-' || c == L'_')
        return true;
    if (c < 0xC0)
        return false;
    static const struct {
        unsigned first, last;
    } unsafe[] = {
        {0x00D7, 0x00D7}, {0x00F7, 0x00F7}, {0x2000, 0x2BFF}, {0x3000, 0x303F}, {0xD800, 0xF8FF}, {0xFE00, 0xFE6F},
        {0xFF00, 0xFF0F}, {0xFF1A, 0xFF20}, {0xFF3B, 0xFF40}, {0xFF5B, 0xFF65}, {0xFFF0, 0xFFFF},
    };
    for (const auto& range : unsafe)
        if (InRange(c, range.first, range.last))
            return false;
    return true;
}

// Surrogates count 3 each: they never survive sanitising anyway.
size_t Utf8Bytes(const std::wstring& text)
{
    size_t bytes = 0;
    for (wchar_t c : text)
        bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    return bytes;
}

void DropTrailingUnderscores(std::wstring& text)
{
    while (!text.empty() && text.back() == L'_')
        text.pop_back();
}

}  // namespace

std::wstring SanitizeName(const std::wstring& name)
{
    std::wstring out;
    out.reserve(name.size());
    for (wchar_t c : name) {
        const wchar_t kept = IsSafeUnit(c) ? c : L'_';
        // Each run of underscores becomes one.
        if (kept == L'_' && !out.empty() && out.back() == L'_')
            continue;
        out.push_back(kept);
    }
    DropTrailingUnderscores(out);
    return out;
}

std::wstring SafeMaterialName(const std::wstring& name)
{
    std::wstring safe = SanitizeName(name);
    if (safe.empty() || Utf8Bytes(safe) <= kMaxNameBytes)
        return safe;
    while (!safe.empty() && Utf8Bytes(safe) >= kCutBelowBytes)
        safe.pop_back();
    DropTrailingUnderscores(safe);
    return safe + L"_" + NameHash(name);
}

std::wstring NameHash(const std::wstring& name)
{
    unsigned long h = 5381;
    for (wchar_t c : name)
        h = (h * 33 + static_cast<unsigned long>(c)) & 0xFFFFFFul;
    static const wchar_t digits[] = L"0123456789abcdef";
    std::wstring out(6, L'0');
    for (int i = 5; i >= 0; --i, h >>= 4)
        out[i] = digits[h & 0xF];
    return out;
}

}  // namespace zv
