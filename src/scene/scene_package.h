// The scene package "1.json" that the service receives, and its log beside it.
#pragma once

#include "scene/export_log.h"

#include <cstdint>
#include <string>

namespace zv {

struct ScenePackageResult {
    bool ok = false;           // the package was written and closed in a good state
    int32_t objectCount = 0;   // object records written; 0 when not ok
    int32_t logLineCount = 0;  // lines of the export log at the end
};

// Writes the package at `packagePath` (UTF-8, no byte-order mark) and, when
// that succeeded, its log (the path with ".log" for its extension). Renames
// duplicate object names in the scene for good. Never throws: a failure of
// one object's material is recorded in that object; any other failure ends
// the call with ok false and the reason as the last log line.
ScenePackageResult WriteScenePackageJson(const std::wstring& packagePath);

// The same, when the object names were made unique earlier in the export
// (Export && Send does it before the FBX): `renamingLines`, that pass's log
// lines, stand in the log where the package's own renaming lines would.
ScenePackageResult WriteScenePackageJson(const std::wstring& packagePath, const ExportLog& renamingLines);

}  // namespace zv
