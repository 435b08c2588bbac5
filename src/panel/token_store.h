// The API token in the settings file, protected for the current Windows user
// (DPAPI): the file never holds the token in clear. A clear token written by
// an earlier version is still read; the next save replaces it.
#pragma once

#include <string>

namespace zv {

// The stored token; empty when none is stored or it cannot be unprotected
// (for example a settings file copied from another user).
std::wstring ReadApiToken(const std::wstring& settingsFile);

enum class TokenSave {
    Saved,
    NotProtected,  // nothing was written
    NotWritten,    // the settings file could not be written (its folder is missing, the disk is full)
};

// Stores the token protected; an empty token is stored empty.
TokenSave WriteApiToken(const std::wstring& settingsFile, const std::wstring& token);

}  // namespace zv
