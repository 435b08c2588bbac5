// Test-facing switch of the stand-in's call records. The stand-in records
// every host call that tests read back (parameter reads, parameter definition
// reads, script runs, evaluations, conversions and the like), which costs time
// and memory at benchmark sizes.
#pragma once

#include "hostsim.h"

namespace hostsim {

// Off: those calls are answered as before but not recorded. Records are on by
// default, and Reset turns them on again.
HOSTAPI void SetCallRecordsOff(bool off);

}  // namespace hostsim
