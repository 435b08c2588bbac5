// Comparing a package written under memory failure with the package of a
// write without failures.
#pragma once

#include <string>

namespace packagecompare {

// Node ids keep counting for as long as the plug-in is loaded, and a tree that
// failed halfway has used some: ids are renumbered 1, 2, ... in the order the
// nodes are written, and references follow their nodes.
std::string RenumberedIds(const std::string& text);

// What an object record holds when its material failed.
extern const std::string kFailedMaterial;

// The reference package as it is when the materials of the records that
// `written` names as failed are given up: each such record ends in the error
// and a null material.
std::string WithFailedMaterials(const std::string& reference, const std::string& written);

// Whether `written` is `reference` but for those two differences.
bool SamePackage(const std::string& reference, const std::string& written);

}  // namespace packagecompare
