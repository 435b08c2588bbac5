// Reads named script properties of a texture map (values that live outside its
// parameter blocks) as texts, through one generated MAXScript snippet.
#pragma once

#include <max.h>

#include <string>
#include <vector>

namespace zv {

// Finds a map by name when it has no anim handle: defines the script functions
// QX_findTexByNameP and QX_findMapP and ends with the opening of
// `local mp = QX_findMapP "`; the escaped name, a quote and ';' complete it.
extern const wchar_t kTexmapPropsFinder[];

// The part of the probe after the locator: reads each property of `mp` into one
// comma-separated answer, or "ERROR:NOTFOUND" when the locator found nothing.
std::wstring BuildTexmapPropsQuery(const std::vector<std::wstring>& propertyNames);

// One text per property name, in order; empty for a property the map lacks.
// An empty list when the map is not a texture map, cannot be located, or the
// script reports that it found no such map.
std::vector<std::wstring> ReadTexmapPropsViaMaxScript(Animatable* map, const std::vector<std::wstring>& propertyNames);

}  // namespace zv
