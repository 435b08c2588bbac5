// Test-facing builders of node pipelines: derived objects with modifier stacks.
#pragma once

#include <max.h>

#include <vector>

namespace hostsim {

// A derived object over `base` (may be null) holding `modifiers` from the top of
// the stack down; null entries stand for empty modifier slots.
HOSTAPI IDerivedObject* MakeDerivedObject(Object* base, const std::vector<Modifier*>& modifiers);

}  // namespace hostsim
