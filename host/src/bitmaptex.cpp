/*
 * Gives BitmapTex its class name, class ID and map name; a null name passed to SetMapName makes
 * GetMapName return null instead of an empty text.
 */
#include "world.h"

using hostsim::StateOf;

BitmapTex::BitmapTex() { StateOf(this).className = L"Bitmap"; }

Class_ID BitmapTex::ClassID() { return Class_ID(BMTEX_CLASS_ID, 0); }

const MCHAR* BitmapTex::GetMapName()
{
    const auto& state = StateOf(this);
    return state.nullMapName ? nullptr : state.mapName.c_str();
}

namespace hostsim {

void SetMapName(BitmapTex* bitmap, const wchar_t* name)
{
    auto& state = StateOf(bitmap, "SetMapName");
    state.mapName = name ? name : L"";
    state.nullMapName = name == nullptr;
}

}  // namespace hostsim
