// A plug-in file loaded the way the host loads it, with its six exports
// looked up by name (null where one is missing). Unloaded when destroyed.
#pragma once

#include <max.h>

#include <windows.h>

#include <string>

namespace hostsim {

struct PluginFile {
    explicit PluginFile(const std::wstring& path);
    ~PluginFile();
    PluginFile(const PluginFile&) = delete;
    PluginFile& operator=(const PluginFile&) = delete;

    // Loaded, with all six exports.
    bool Complete() const;

    HMODULE module = nullptr;
    const MCHAR* (*LibDescription)() = nullptr;
    int (*LibNumberClasses)() = nullptr;
    ClassDesc* (*LibClassDesc)(int) = nullptr;
    ULONG (*LibVersion)() = nullptr;
    int (*LibInitialize)() = nullptr;
    int (*LibShutdown)() = nullptr;
};

}  // namespace hostsim
