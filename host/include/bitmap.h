// Stand-in for the host's loaded images and the storage that holds their pixels.
#pragma once

#include "maxtypes.h"

class HOSTAPI BitmapStorage {
public:
    virtual ~BitmapStorage();
    // The gamma recorded for the loaded image.
    float Gamma();

protected:
    BitmapStorage() = default;
};

class HOSTAPI Bitmap {
public:
    virtual ~Bitmap();
    // The image's storage; null when it has none.
    BitmapStorage* Storage();

protected:
    Bitmap() = default;
};
