// The "material" member of an object record: the material assigned to a node,
// or, for a multi-material, its sub-materials each with its own tree.
#pragma once

#include <max.h>

#include <string>

namespace zv {

// The record text to insert after the member's key; "null" for no material.
// Each tree starts a new reference scope; exceptions from the host pass through.
std::wstring BuildMaterialJson(Mtl* material);

}  // namespace zv
