// Test control of the host's standard materials. Their maps and slot names are
// set as for any material (hostsim/objects.h).
#pragma once

#include <max.h>
#include <stdmat.h>

#include <vector>

namespace hostsim {

struct StdMatValues {
    Color diffuse, specular, filter;
    float shininess = 0, shinStr = 0, opacity = 0, selfIllum = 0, ior = 0;
    int twoSided = 0, wire = 0;  // host switches: any non-zero value is on
    // Per map slot, in slot order; a slot past the end answers 0.
    std::vector<float> mapAmounts;
    std::vector<int> mapEnabled;
};

HOSTAPI void SetStdMatValues(StdMat* mtl, const StdMatValues& values);
// The time of every timed read of the material, in call order.
HOSTAPI const std::vector<TimeValue>& StdMatReadTimes(StdMat* mtl);

}  // namespace hostsim
