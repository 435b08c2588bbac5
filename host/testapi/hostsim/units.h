// Test control of the host's system unit.
#pragma once

#include <max.h>

namespace hostsim {

// One system unit is `scale` units of `type` (a UNITS_ code). Any scale is
// taken, 0 and negative ones too. Reset gives the host's default, one inch.
HOSTAPI void SetSystemUnit(int type, double scale);

}  // namespace hostsim
