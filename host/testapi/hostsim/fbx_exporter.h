// Test-facing control of the host's FBX exporter plug-in: the options that the
// script functions FBXExporterGetParam / FBXExporterSetParam read and set, and
// what the host's export-to-file does with a ".fbx" path.
#pragma once

#include "hostsim.h"

namespace hostsim {

// Without the plug-in the host has no exporter for ".fbx" (every export fails)
// and both script functions raise an error. Installed until a test says otherwise.
HOSTAPI void SetFbxExporterInstalled(bool installed);

enum class FbxExportMode {
    WriteFile,         // writes the file below and reports success
    Fail,              // reports failure, writes nothing
    ClaimWithoutFile,  // reports success, writes nothing
};
HOSTAPI void SetFbxExportMode(FbxExportMode mode);

// The exporter's options as the script engine prints them ("true", "false");
// "Animation" starts as "true", any other option as "" (never set).
HOSTAPI void SetFbxOption(const std::wstring& name, const std::wstring& value);
HOSTAPI std::wstring FbxOption(const std::wstring& name);

struct ExportCall {
    std::wstring path;
    BOOL suppressPrompts;
    DWORD options;
    bool exporterGiven;
    std::wstring animation;  // the "Animation" option while the export ran
};
HOSTAPI const std::vector<ExportCall>& ExportCalls();

// The written file is UTF-8 text: a title line, "animation<TAB>value", then one
// line "node<TAB>name<TAB>material name" per node below the root, parents
// before children, an empty material name for a node without material.
struct ExportedNode {
    std::wstring name;
    std::wstring material;
};
// The node lines of such a file; empty when it cannot be read.
HOSTAPI std::vector<ExportedNode> ReadExportedNodes(const std::wstring& path);

}  // namespace hostsim
