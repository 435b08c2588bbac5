// The "material" member of an object record: the material assigned to a node,
// or, for a multi-material, its sub-materials each with its own tree.
#pragma once

#include <max.h>

#include <string>
#include <vector>

namespace zv {

// The record text to insert after the member's key; "null" for no material.
// Each tree starts a new reference scope; exceptions from the host pass through.
std::wstring BuildMaterialJson(Mtl* material);

// Before the records of a package, inside its tree reuse scope: the materials
// of all the objects that will get a record, one entry per object. A tree that
// only one record reaches (the material of one object, a map of one material)
// is written once, so it is not kept for copies.
void NoteMaterialRecordsToCome(const std::vector<Mtl*>& materials);

}  // namespace zv
