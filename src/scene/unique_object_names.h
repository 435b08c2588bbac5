// Unique names for the exported objects, so that the FBX, animation.json and
// 1.json all name each object the same way. Export && Send runs it before the
// FBX export; the package writer runs it again (it then finds nothing to do).
#pragma once

#include "scene/export_log.h"

#include <max.h>

#include <cstdint>
#include <vector>

namespace zv {

// Renames in the scene, for good, each node whose name an earlier node of the
// list already holds (exactly, case counts) to the first free "name_001",
// "name_002", ...; only the names of earlier list nodes count. Logs each
// renaming and, when there was one, the total. Returns the renamed count.
int32_t MakeObjectNamesUnique(const std::vector<INode*>& nodes, ExportLog& log);

}  // namespace zv
