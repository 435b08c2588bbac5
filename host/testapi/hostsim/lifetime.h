// Test-facing removal of objects from the scene, as a user deleting them would.
#pragma once

#include "hostsim.h"

namespace hostsim {

// Destroys an object made through Make: its handle no longer finds it, and
// pointers to it must not be used again.
HOSTAPI void Delete(Animatable* anim);

}  // namespace hostsim
