// Export && Send: writes the open scene's job folder and submits it.
#pragma once

#include <windows.h>

namespace zv {

// The "Export && Send" button; runs synchronously on the UI thread. The panel
// calls it inside a BusyScope.
void ExportAndSend(HWND panel);

}  // namespace zv
