// Stand-in for the host's Bitmap texture map.
#pragma once

#include "imtl.h"

class Bitmap;
class StdUVGen;

class HOSTAPI BitmapTex : public Texmap {
public:
    BitmapTex();
    Class_ID ClassID() override;
    // The bitmap's file name as the user set it; the host may give a null text.
    virtual const MCHAR* GetMapName();
    // The image loaded for time `t`; null when none is loaded.
    virtual Bitmap* GetBitmap(TimeValue t);
    // The map's UV generator; null when it has none.
    virtual StdUVGen* GetUVGen();
};
