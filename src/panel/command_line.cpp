#include "panel/command_line.h"

#include <windows.h>

namespace zv {

std::wstring QuoteArgument(const std::wstring& argument)
{
    // Backslashes are literal except in front of a quote (or the closing
    // quote), where each must be doubled and a quote of the text escaped.
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"')
            quoted.append(backslashes * 2 + 1, L'\\');
        else
            quoted.append(backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    quoted += L'"';
    return quoted;
}

std::wstring TarProgram()
{
    // The program's name is read up to its closing quote, without escapes.
    wchar_t system[260] = {};
    const UINT length = GetSystemDirectoryW(system, 260);
    return L"\"" + std::wstring(system, length < 260 ? length : 0) + L"\\tar.exe\"";
}

std::wstring TarListCommand(const std::wstring& archive) { return TarProgram() + L" -tf " + QuoteArgument(archive); }

std::wstring TarExtractCommand(const std::wstring& archive, const std::wstring& folder)
{
    return TarProgram() + L" -xf " + QuoteArgument(archive) + L" -C " + QuoteArgument(folder);
}

}  // namespace zv
