// Unique names for the exported objects, so that the FBX, animation.json and
// 1.json all name each object the same way. Export && Send runs it before the
// FBX export; the package writer runs it again (it then finds nothing to do).
#pragma once

#include "scene/export_log.h"

#include <max.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zv {

// One object renamed by MakeObjectNamesUnique, to put back when nothing that
// relies on the new name was written.
struct NodeRestoreEntry {
    AnimHandle handle = 0;  // 0 when the host gave none
    INode* node = nullptr;  // used only when handle is 0
    std::wstring previousName;
};

// Renames in the scene, for good, each node whose name an earlier node of the
// list already holds (exactly, case counts) to the first free "name_001",
// "name_002", ...; only the names of earlier list nodes count. Logs each
// renaming and, when there was one, the total. Returns the renamed count.
int32_t MakeObjectNamesUnique(const std::vector<INode*>& nodes, ExportLog& log);
// The same, appending each renaming to `restore` before it is made.
int32_t MakeObjectNamesUnique(const std::vector<INode*>& nodes, ExportLog& log, std::vector<NodeRestoreEntry>& restore);
// Puts the names back; one that cannot be put back (the object is gone, or the
// host fails) does not stop the others. Returns how many were not put back.
int32_t RestoreObjectNames(const std::vector<NodeRestoreEntry>& restore);

}  // namespace zv
