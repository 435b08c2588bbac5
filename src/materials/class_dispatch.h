// Chooses the one parameter writer that describes a material or texture map,
// by its lower-cased, non-localised class name.
#pragma once

#include "json/json_text.h"
#include <max.h>

#include <string>

namespace zv {

using ClassParamWriter = JsonMemberList (*)(Animatable* object);

// Row numbers count from 1 in table order; row 0 with no writer: no row matched.
struct ClassDispatchMatch {
    int row = 0;
    ClassParamWriter writer = nullptr;
};

// The routing alone: className as the host gives it (lower-cased here, nothing trimmed).
ClassDispatchMatch FindClassParamWriter(const std::wstring& className, bool isMaterial);

// The chosen writer's members; an empty list for a class that no row names.
JsonMemberList CollectClassParams(Animatable* object);

}  // namespace zv
