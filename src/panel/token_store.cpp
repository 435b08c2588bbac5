/*
 * Keeps the API token in the settings file as "dpapi:" followed by the hex of a CryptProtectData
 * blob. Reading checks the prefix, decodes the hex and calls CryptUnprotectData; a value without
 * the prefix is returned unchanged. CryptOutput wipes and frees each buffer the crypt calls
 * return, and ReadLongValue reads past IniRead's limit.
 */
#include "panel/token_store.h"

#include "panel/settings_file.h"

#include <windows.h>
#include <wincrypt.h>

#include <vector>

namespace zv {

namespace {

// Marks a protected value; a clear token of an earlier version never starts so.
const wchar_t kProtectedPrefix[] = L"dpapi:";
// The prefix's length without its terminator; it must match kProtectedPrefix.
const size_t kProtectedPrefixLength = 6;

// High nibble first and lowercase: byte 0x3A becomes "3a", so the text is twice the byte count.
std::wstring ToHex(const BYTE* bytes, DWORD size)
{
    static const wchar_t digits[] = L"0123456789abcdef";
    std::wstring hex;
    hex.reserve(size * 2);
    for (DWORD i = 0; i < size; ++i) {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 15];
    }
    return hex;
}

// Only digits and lowercase a to f are accepted, the only letters ToHex writes; anything else
// gives -1.
int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return -1;
}

// Appends one byte per two characters from start to the end; an odd count or any bad digit gives
// false. "dpapi:0aff" from 6 appends 10 and 255.
bool FromHex(const std::wstring& hex, size_t start, std::vector<BYTE>& bytes)
{
    if ((hex.size() - start) % 2 != 0)
        return false;
    for (size_t i = start; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<BYTE>(high * 16 + low));
    }
    return true;
}

// A buffer the system's crypt functions returned (LocalAlloc), wiped and
// freed however the function that holds it ends: it may hold the clear token.
class CryptOutput {
public:
    CryptOutput() = default;
    ~CryptOutput()
    {
        // A blob the call never filled keeps its null pointer and is skipped.
        if (blob.pbData) {
            SecureZeroMemory(blob.pbData, blob.cbData);
            LocalFree(blob.pbData);
        }
    }
    CryptOutput(const CryptOutput&) = delete;
    CryptOutput& operator=(const CryptOutput&) = delete;

    DATA_BLOB blob = {0, nullptr};
};

// A protected token is far longer than IniRead's 1023 characters allow.
std::wstring ReadLongValue(const std::wstring& file)
{
    // The returned count excludes the terminator, so the string is exactly the stored value.
    std::vector<wchar_t> buffer(32768, L'\0');
    const DWORD copied = GetPrivateProfileStringW(kSettingsSection, kKeyApiToken, L"", buffer.data(),
                                                  static_cast<DWORD>(buffer.size()), file.c_str());
    return std::wstring(buffer.data(), copied);
}

}  // namespace

std::wstring ReadApiToken(const std::wstring& settingsFile)
{
    const std::wstring stored = ReadLongValue(settingsFile);
    // A stored value shorter than the prefix compares unequal and is returned as a clear token.
    if (stored.compare(0, kProtectedPrefixLength, kProtectedPrefix) != 0)
        return stored;
    std::vector<BYTE> blob;
    // Empty or malformed hex gives an empty token, as when none is stored.
    if (!FromHex(stored, kProtectedPrefixLength, blob) || blob.empty())
        return std::wstring();
    DATA_BLOB in = {static_cast<DWORD>(blob.size()), blob.data()};
    CryptOutput out;
    // The call fails rather than prompt the user.
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out.blob))
        return std::wstring();
    // The blob holds the UTF-16 bytes written by WriteApiToken, so half the byte count is the
    // length.
    return std::wstring(reinterpret_cast<const wchar_t*>(out.blob.pbData), out.blob.cbData / sizeof(wchar_t));
}

TokenSave WriteApiToken(const std::wstring& settingsFile, const std::wstring& token)
{
    // An empty token is written too: it clears the one stored before.
    if (token.empty())
        return IniWrite(settingsFile, kSettingsSection, kKeyApiToken, std::wstring()) ? TokenSave::Saved
                                                                                      : TokenSave::NotWritten;
    // The token's code units without a terminator: a 40-character token is 80 bytes.
    DATA_BLOB in = {static_cast<DWORD>(token.size() * sizeof(wchar_t)),
                    reinterpret_cast<BYTE*>(const_cast<wchar_t*>(token.data()))};
    CryptOutput out;
    // The string is a description stored with the blob. On failure nothing is written and the
    // stored value stays.
    if (!CryptProtectData(&in, L"Zentrova Platform API token", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &out.blob))
        return TokenSave::NotProtected;
    const std::wstring value = kProtectedPrefix + ToHex(out.blob.pbData, out.blob.cbData);
    return IniWrite(settingsFile, kSettingsSection, kKeyApiToken, value) ? TokenSave::Saved : TokenSave::NotWritten;
}

}  // namespace zv
