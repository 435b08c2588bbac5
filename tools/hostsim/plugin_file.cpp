/*
 * Loads a plug-in DLL when constructed and looks up its six exports by name into the header's
 * function pointers. The module is freed when the object is destroyed. Complete reports whether
 * the load and every lookup succeeded.
 */
#include "plugin_file.h"

namespace hostsim {

namespace {

template <class Fn> void Find(HMODULE module, const char* name, Fn& fn)
{
    // If loading failed, the pointer stays null; a missing export also leaves it null through
    // GetProcAddress.
    if (module)
        fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

PluginFile::PluginFile(const std::wstring& path) : module(LoadLibraryW(path.c_str()))
{
    Find(module, "LibDescription", LibDescription);
    Find(module, "LibNumberClasses", LibNumberClasses);
    Find(module, "LibClassDesc", LibClassDesc);
    Find(module, "LibVersion", LibVersion);
    Find(module, "LibInitialize", LibInitialize);
    Find(module, "LibShutdown", LibShutdown);
}

PluginFile::~PluginFile()
{
    if (module)
        FreeLibrary(module);
}

bool PluginFile::Complete() const
{
    return module && LibDescription && LibNumberClasses && LibClassDesc && LibVersion && LibInitialize && LibShutdown;
}

}  // namespace hostsim
