// A material or texture map as a JSON node tree: its identity, its class
// members, its output settings, and its maps and sub-materials as children.
// A node met again inside one tree is written as a reference to its first id.
#pragma once

#include "materials/visited_mtl_nodes.h"

#include <max.h>

#include <string>

namespace zv {

// Nodes nested deeper than this are written as null: objects without handles
// are never remembered, so a cycle of them would otherwise not end.
const int kMaxMtlNodeLevels = 64;

// The node text of `object` (null gives "null"), indented for `depth`; callers
// call ResetVisitedMtlNodes right before each tree they start.
std::wstring BuildMtlNodeJson(Animatable* object, int depth);

// 2 * depth blanks.
std::wstring MakeIndent(int depth);

}  // namespace zv
