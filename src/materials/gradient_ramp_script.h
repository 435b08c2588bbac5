// The MAXScript query that reads a Gradient Ramp map's colour flags, which the
// host shows to scripts but not as parameters.
#pragma once

#include <max.h>

#include <string>

namespace zv {

// The whole query for `map`: it binds the script variable gr to the map (by
// handle, else by name through a scene search) and answers the flags as
// "pos,r,g,b,number" joined by "|", or "ERROR:NOTFOUND" / "ERROR:NOCONTAINER".
// Empty when the map has neither a handle nor a name: nothing can find it.
std::wstring BuildGradientRampQuery(Animatable* map);

}  // namespace zv
