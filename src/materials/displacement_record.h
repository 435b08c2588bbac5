// The "displacement_mod" member of an object record: the first renderer
// displacement modifier found from the top of a node's pipeline.
#pragma once

#include <max.h>

#include <string>

namespace zv {

// A one-line record of the V-Ray or Corona displacement modifier's settings
// ("null" for no node, no object or no such modifier). A modifier counts
// whether or not it is switched on in the stack.
std::wstring BuildDisplacementModJson(INode* node);

}  // namespace zv
