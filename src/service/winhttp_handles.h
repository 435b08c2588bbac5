// Releasing the three WinHTTP handles of one request.
#pragma once

#include <windows.h>
#include <winhttp.h>

namespace zv {

// Closes the request and the connection when they are not null, then the session.
void CloseWinHttpHandles(HINTERNET request, HINTERNET connection, HINTERNET session);

} // namespace zv
