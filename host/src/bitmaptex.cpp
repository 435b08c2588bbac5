#include "world.h"

BitmapTex::BitmapTex()
{
    sim.className = L"Bitmap";
}

Class_ID BitmapTex::ClassID() { return Class_ID(BMTEX_CLASS_ID, 0); }

const MCHAR* BitmapTex::GetMapName()
{
    return simNullMapName ? nullptr : simMapName.c_str();
}
