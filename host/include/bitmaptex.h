// Stand-in for the host's Bitmap texture map.
#pragma once

#include "imtl.h"

class HOSTAPI BitmapTex : public Texmap {
public:
    BitmapTex();
    Class_ID ClassID() override;
    // The bitmap's file name as the user set it; the host may give a null text.
    virtual const MCHAR* GetMapName();
};
