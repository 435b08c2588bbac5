/*
 * Scans JSON text with a cursor. String values are decoded with their escapes, arrays and objects
 * are skipped by matching brackets, and bare values are stepped over up to the next separator.
 * Every operation advances the shared position and sets `failed` on malformed input, which is
 * never cleared, so a caller can check it once after a sequence of reads.
 */
#include "json/json_cursor.h"

#include <cwctype>

namespace zv {

namespace {

int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

}  // namespace

void JsonCursor::SkipWhiteSpace()
{
    while (pos < text.size() && std::iswspace(text[pos]))
        ++pos;
}

bool JsonCursor::Expect(wchar_t c)
{
    SkipWhiteSpace();
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

bool JsonCursor::ReadString(std::wstring& out)
{
    out.clear();
    if (!Expect(L'"')) {
        failed = true;
        return false;
    }
    while (pos < text.size()) {
        const wchar_t c = text[pos++];
        if (c == L'"')
            return true;
        if (c != L'\\') {
            out += c;
            continue;
        }
        if (pos >= text.size())
            break;
        const wchar_t escaped = text[pos++];
        switch (escaped) {
        case L'b': out += L'\b'; break;
        case L'f': out += L'\f'; break;
        case L'n': out += L'\n'; break;
        case L'r': out += L'\r'; break;
        case L't': out += L'\t'; break;
        case L'u': {
            if (text.size() - pos < 4) {
                failed = true;
                return false;
            }
            unsigned code = 0;
            for (int i = 0; i < 4; ++i) {
                const int digit = HexDigit(text[pos++]);
                if (digit < 0) {
                    failed = true;
                    return false;
                }
                code = code * 16 + static_cast<unsigned>(digit);
            }
            out += static_cast<wchar_t>(code);
            break;
        }
        // Any other escaped character, such as a quote, backslash or slash, is kept as itself.
        default: out += escaped; break;
        }
    }
    failed = true;  // ran out of text before the closing quote
    return false;
}

void JsonCursor::SkipNested(wchar_t open, wchar_t close)
{
    // Depth counts only the bracket kind that opened, and brackets inside strings are ignored. The
    // opening bracket is still at pos, so the first step sets depth to 1.
    int depth = 0;
    bool inString = false;
    while (pos < text.size()) {
        const wchar_t c = text[pos++];
        if (inString) {
            if (c == L'\\')
                ++pos;  // may step past the end: the loop then ends as a failure
            else if (c == L'"')
                inString = false;
        } else if (c == L'"') {
            inString = true;
        } else if (c == open) {
            ++depth;
        } else if (c == close && --depth == 0) {
            return;
        }
    }
    pos = text.size();
    failed = true;
}

bool JsonCursor::ReadValue(std::wstring& out, bool& isString)
{
    out.clear();
    isString = false;
    SkipWhiteSpace();
    if (pos >= text.size())
        return true;
    const wchar_t c = text[pos];
    if (c == L'"') {
        isString = true;
        return ReadString(out);
    }
    if (c == L'[' || c == L'{') {
        SkipNested(c, c == L'[' ? L']' : L'}');
        return !failed;
    }
    // A bare value (number, true, false, null) ends at the next comma or closing bracket, leaving
    // pos on that separator for the caller to expect.
    while (pos < text.size() && text[pos] != L',' && text[pos] != L'}' && text[pos] != L']')
        ++pos;
    return true;
}

}  // namespace zv
