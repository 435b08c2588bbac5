// Test-facing control of the Bitmap map's loaded image and UV generator.
#pragma once

#include "hostsim.h"

#include <bitmap.h>
#include <stdmat.h>

namespace hostsim {

// The values a UV generator answers at every time; angles in radians.
struct UVGenValues {
    float uOffset = 0, vOffset = 0;
    float uTiling = 1, vTiling = 1;
    float uAngle = 0, vAngle = 0, wAngle = 0;
    int tilingFlags = U_WRAP | V_WRAP;
    int mapChannel = 1;
    bool realWorldScale = false;
};

// Gives the map a UV generator with these values.
HOSTAPI StdUVGen* GiveUVGen(BitmapTex* map, const UVGenValues& values);
// Gives the map a loaded image whose storage records `gamma`; without storage
// the image answers no storage.
HOSTAPI void LoadImage(BitmapTex* map, float gamma, bool withStorage = true);

// The times at which the map's loaded image was asked for, in order.
HOSTAPI std::vector<TimeValue> ImageQueryTimes(BitmapTex* map);
// The times passed to the UV generator's timed queries, in order.
HOSTAPI std::vector<TimeValue> UVGenQueryTimes(StdUVGen* uvGen);

}  // namespace hostsim
