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

// Renames the materials of the scene's geometry. Each renaming is appended to
// `entries` before it is made, so a failure part-way still leaves the caller
// every name to put back.
void DeduplicateMaterialNames(std::vector<MtlRestoreEntry>& entries);
// The same, returning the list; a failure part-way puts back what was renamed
// before it passes on.
std::vector<MtlRestoreEntry> DeduplicateMaterialNames();
// Puts the names back; one that cannot be put back (the material is gone, or
// the host fails) does not stop the others. Returns how many were not put back.
int32_t RestoreMaterialNames(const std::vector<MtlRestoreEntry>& entries);

} // namespace zv
