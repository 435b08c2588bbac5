// The names under which materials and texture maps appear in the package: their
// "type" text and their own name.
#pragma once

#include <max.h>

#include <string>

namespace zv {

// The "type" of a class: the class name without leading non-alphanumerics,
// renamed for the few classes whose host names the converter knows otherwise.
std::wstring CanonicalTypeName(const std::wstring& className, bool isMaterial);
// The name of a material or texture map; empty for any other object.
std::wstring GetMtlBaseName(Animatable* object);

}  // namespace zv
