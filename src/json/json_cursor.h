// A scanner for exactly as much JSON as the jobs list needs: strings are
// decoded, every other value is stepped over unexamined.
#pragma once

#include <string>

namespace zv {

struct JsonCursor {
    const std::wstring& text;
    size_t pos = 0;
    // Set by an operation that met malformed input; never cleared.
    bool failed = false;

    explicit JsonCursor(const std::wstring& source) : text(source) {}

    void SkipWhiteSpace();
    // Skips white space; steps over the character and answers true when it is
    // next, else leaves pos on the next character. Never sets failed.
    bool Expect(wchar_t c);
    // Reads a quoted string with its escapes decoded; false (and failed set)
    // on malformed input.
    bool ReadString(std::wstring& out);
    // Reads any value: a string's text (isString true) or nothing for the rest.
    // End of text is no failure; an unterminated string or nested value is.
    bool ReadValue(std::wstring& out, bool& isString);

private:
    void SkipNested(wchar_t open, wchar_t close);
};

}  // namespace zv
