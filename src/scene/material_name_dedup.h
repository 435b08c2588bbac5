// Unique, safe names for the materials of the exported geometry for the length
// of an export: the FBX exporter and the package writer read the scene's own
// names, so the old names are kept and put back afterwards.
#pragma once

#include <max.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zv {

struct MtlRestoreEntry {
    AnimHandle handle = 0;  // 0 when the host gave none
    Mtl* mtl = nullptr;     // used only when handle is 0
    std::wstring previousName;
};

// Renames the materials of the scene's geometry and returns how to undo it.
std::vector<MtlRestoreEntry> DeduplicateMaterialNames();
// Puts the names back; returns how many materials no longer exist as materials.
int32_t RestoreMaterialNames(const std::vector<MtlRestoreEntry>& entries);

} // namespace zv
