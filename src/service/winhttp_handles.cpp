#include "winhttp_handles.h"

void CloseWinHttpHandles(HINTERNET request, HINTERNET connection, HINTERNET session)
{
    if (request)
        WinHttpCloseHandle(request);
    if (connection)
        WinHttpCloseHandle(connection);
    if (session)
        WinHttpCloseHandle(session);
}
