/*
 * Holds the module handle set by the DLL entry point; null until then.
 */
#include "plugin/module_state.h"

namespace zv {

namespace {
HINSTANCE moduleInstance = nullptr;
}  // namespace

HINSTANCE ModuleInstance() { return moduleInstance; }

void SetModuleInstance(HINSTANCE instance) { moduleInstance = instance; }

}  // namespace zv
