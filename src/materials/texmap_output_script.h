// The MAXScript probe that reads a texture map's output settings, which only the
// script language reaches.
#pragma once

#include <max.h>

#include <string>

namespace zv {

// Finds a map by name when it has no anim handle: defines the script functions
// QX_findTexmapByNameOut and QX_findMapForOutput and ends with the opening of
// `local mp = QX_findMapForOutput "`; the escaped name, a quote and ';' complete it.
extern const wchar_t kTexmapOutputFinder[];

// The part of the probe after the locator: the nine output settings of `mp`,
// comma-separated, or "ERROR:NOTFOUND" / "ERROR:NOOUTPUT".
extern const wchar_t kTexmapOutputQuery[];

// The whole probe for the texture map `map`; empty when it has neither handle nor name.
std::wstring BuildTexmapOutputSnippet(Animatable* map);

}  // namespace zv
