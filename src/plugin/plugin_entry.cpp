// What the host's plug-in loader calls: the DLL entry point and the six
// exports. Built into each deliverable itself (not into a library), so the
// linker always keeps them.
#include "buildinfo/build_facts.h"
#include "panel/panel_window.h"
#include "plugin/gdiplus_lifetime.h"
#include "plugin/module_state.h"
#include "plugin/zentrova_class_desc.h"

#include <commctrl.h>

namespace {
int commonControlsDone = 0;
}  // namespace

// Runs under the loader lock: store the handle, set up the common controls once.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD, LPVOID)
{
    zv::SetModuleInstance(instance);
    if (!commonControlsDone) {
        commonControlsDone = 1;
        InitCommonControls();
    }
    return TRUE;
}

extern "C" {

__declspec(dllexport) const MCHAR* LibDescription() { return L"Zentrova Platform \u2014 3ds Max Plugin"; }

__declspec(dllexport) int LibNumberClasses() { return 1; }

__declspec(dllexport) ClassDesc* LibClassDesc(int i) { return i == 0 ? zv::TheClassDesc() : nullptr; }

__declspec(dllexport) ULONG LibVersion() { return zv::HostSdkVersion(); }

__declspec(dllexport) int LibInitialize()
{
    zv::StartGdiplus();
    return TRUE;
}

__declspec(dllexport) int LibShutdown()
{
    // The window that receives worker results belongs to this module: it
    // goes before the module can be unloaded.
    zv::ShutdownPanel();
    zv::StopGdiplus();
    return TRUE;
}

}  // extern "C"
