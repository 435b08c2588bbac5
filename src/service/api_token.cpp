/*
 * Defines the token's character check and the error text shown when it fails.
 */
#include "service/api_token.h"

namespace zv {

const wchar_t kBadTokenText[] =
    L"Invalid token: it may contain only letters (A-Z, a-z), digits and punctuation, with no spaces";

bool IsWellFormedToken(const std::wstring& token)
{
    for (const wchar_t c : token) {
        // Refuses space (0x20), control characters and everything above the tilde, such as
        // non-ASCII letters.
        if (c < 0x21 || c > 0x7e)
            return false;
    }
    return true;
}

}  // namespace zv
