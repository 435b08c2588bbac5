// A WinHTTP session, connection or request handle, closed when its owner goes.
#pragma once

#include "service/scoped_handle.h"

#include <winhttp.h>

namespace zv {

struct WinHttpHandleTraits {
    using Handle = HINTERNET;
    static Handle Empty() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr; }
    static void Close(Handle h) { WinHttpCloseHandle(h); }
};
using WinHttpHandle = ScopedHandle<WinHttpHandleTraits>;

}  // namespace zv
