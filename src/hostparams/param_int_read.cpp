#include "hostparams/param_int_read.h"

#include "hostparams/param_access.h"

namespace zv {

int32_t ReadIntOrFloatParam(Animatable* anim, const wchar_t* name, int32_t fallback)
{
    const ParamValue value = GetParamValueByName(anim, name);
    if (value.kind == ParamValueKind::Int)
        return value.intValue;
    if (value.kind != ParamValueKind::Float)
        return fallback;
    // Both bounds are exact in single precision; NaN fails both comparisons.
    const float f = value.floatValue;
    if (!(f >= -2147483648.0f && f < 2147483648.0f))
        return fallback;
    return static_cast<int32_t>(f);
}

}  // namespace zv
