// One typed value read from a host parameter by its internal name.
#pragma once

#include <cstdint>
#include <string>

namespace zv {

enum class ParamValueKind : int32_t { None = 0, Float = 1, Int = 2, Bool = 3, String = 4, Color = 5, Point3 = 6 };

struct ParamColor {
    float r = 0, g = 0, b = 0;
};
struct ParamPoint {
    float x = 0, y = 0, z = 0;
};

// Only the field that `kind` names carries meaning; a value of kind None is all zero.
struct ParamValue {
    ParamValueKind kind = ParamValueKind::None;
    float floatValue = 0;
    int32_t intValue = 0;
    bool boolValue = false;
    std::wstring stringValue;
    ParamColor color;
    ParamPoint point;
    bool isPercent = false;  // the host parameter is a percent fraction
};

// A switch reads as a boolean or an integer (on when not zero); true with `on`
// set when it does, false with `on` untouched for any other value.
inline bool DecodeSwitch(const ParamValue& value, bool& on)
{
    if (value.kind == ParamValueKind::Bool) {
        on = value.boolValue;
        return true;
    }
    if (value.kind == ParamValueKind::Int) {
        on = value.intValue != 0;
        return true;
    }
    return false;
}

}  // namespace zv
