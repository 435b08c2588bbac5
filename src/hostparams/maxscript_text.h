// Pieces of generated MAXScript snippets that carry the plug-in's data.
#pragma once

#include <max.h>

#include <string>

namespace zv {

// A copy with a backslash before every double quote and backslash, for placing
// a name between double quotes in a snippet. Line breaks stay as they are.
std::wstring EscapeMaxScriptString(const std::wstring& text);
// "local <variable> = getAnimByHandle <handle>;" binding the script variable to
// `anim`; empty when the object has no handle (the caller then finds it by name).
std::wstring MakeAnimByHandleLine(Animatable* anim, const std::wstring& variableName);

}  // namespace zv
