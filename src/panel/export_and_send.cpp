#include "panel/export_and_send.h"

namespace zv {

// Not built yet: the button does nothing.
void ExportAndSend(HWND) {}

}  // namespace zv
