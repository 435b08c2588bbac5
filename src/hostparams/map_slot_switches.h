// Whether a material's or map's texture slot is switched on, decided from the
// owner's parameter names alone. No switch found means the slot is on.
#pragma once

#include "hostparams/param_access.h"

#include <max.h>

#include <cstdint>
#include <string>

namespace zv {

// Is the slot of `owner` that holds `child` switched on? `slotHint` names the
// slot the caller means (may be empty); it picks one parameter when the child
// sits in several.
bool IsTexmapEnabledForSlot(Animatable* owner, Texmap* child, const std::wstring& slotHint);
// Is numbered layer `layerIndex` (from 0) switched on ("map1Enabled" or an entry
// of the boolean table "mapEnabled")? `found` (when given) tells whether a switch was read.
bool IsMapIndexEnabled(Animatable* owner, int32_t layerIndex, bool* found);
// The switch of the texture-map parameter `paramName`; an empty name asks the table rule.
bool IsMapSlotEnabled(Animatable* owner, Texmap* child, const std::wstring& paramName);
// The switch of the texture-map table entry that holds `child`.
bool IsTexmapTabEntryEnabled(Animatable* owner, Texmap* child);
// The same three answers, with the owner's map parameters taken from `index`
// (built for `owner` by the caller in the same step) instead of read per call.
bool IsTexmapEnabledForSlot(Animatable* owner, Texmap* child, const std::wstring& slotHint,
                            const TexmapParamIndex& index);
bool IsMapSlotEnabled(Animatable* owner, Texmap* child, const std::wstring& paramName, const TexmapParamIndex& index);
bool IsTexmapTabEntryEnabled(Animatable* owner, Texmap* child, const TexmapParamIndex& index);

// The alphanumeric characters of `text`, lower-cased.
std::wstring NormalizeParamKey(const std::wstring& text);
// How well a parameter name fits a normalised hint; 0 means no match, an exact
// fit scores above any partial one.
uint32_t ScoreParamNameMatch(const std::wstring& key, const std::wstring& paramName);

}  // namespace zv
