// Stand-in for a texture map's output sub-object (output amount, colour-map curves).
#pragma once

#include "animtbl.h"

class HOSTAPI TextureOutput : public ReferenceTarget {
public:
    SClass_ID SuperClassID() override { return TEXOUTPUT_CLASS_ID; }
};
