/*
 * Closes a request's WinHTTP handles in the order request, connection, session, skipping any that
 * is null.
 */
#include "service/winhttp_handles.h"

namespace zv {

void CloseWinHttpHandles(HINTERNET request, HINTERNET connection, HINTERNET session)
{
    if (request)
        WinHttpCloseHandle(request);
    if (connection)
        WinHttpCloseHandle(connection);
    if (session)
        WinHttpCloseHandle(session);
}

} // namespace zv
