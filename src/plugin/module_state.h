// The plug-in file's module handle, stored by the DLL entry point.
#pragma once

#include <windows.h>

namespace zv {

HINSTANCE ModuleInstance();
void SetModuleInstance(HINSTANCE instance);

}  // namespace zv
