// A texture map's output settings (invert, clamp, colour-map curves, levels and
// amounts) as members of its node.
#pragma once

#include "json/json_text.h"
#include <max.h>

#include <string>
#include <vector>

namespace zv {

// Appends the output members of a texture map, read through one script probe;
// appends nothing for a material, a map the probe cannot read, or a malformed answer.
void AppendTexmapOutputJson(JsonMemberList& members, Animatable* map);

// The probe's answer cut at commas; a comma at the very end adds no empty field.
std::vector<std::wstring> SplitOutputFields(const std::wstring& answer);
// Field i is exactly "1".
bool IsFieldOne(const std::vector<std::wstring>& fields, size_t i);
// Field i as a float, from its leading number; 0 when it has none or is out of range.
float SafeStofAt(const std::vector<std::wstring>& fields, size_t i);

}  // namespace zv
