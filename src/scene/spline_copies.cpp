/*
 * Runs the spline bake and restore scripts and judges their text answers by their leading marker;
 * the bake's count is read from the text after its marker.
 */
#include "scene/spline_copies.h"

#include "hostparams/maxscript_run.h"
#include "json/json_number.h"
#include "scene/prep_scripts.h"

#include <string>

namespace zv {

int32_t RunSplineBakeScript()
{
    const std::wstring answer = RunMaxScriptForString(SplineBakeScript());
    const std::wstring marker = L"BAKED:";
    // Comparing a prefix of the marker's length also works on short answers: an empty answer just
    // fails to match.
    if (answer.compare(0, marker.size(), marker) != 0)
        return -1;
    int32_t count = -1;
    ParseLeadingInt32(answer.substr(marker.size()), count);
    return count;
}

bool RunSplineRestoreScript()
{
    const std::wstring marker = L"RESTORED:";
    return RunMaxScriptForString(SplineRestoreScript()).compare(0, marker.size(), marker) == 0;
}

// Any count other than 0 calls for a restore, -1 included.
bool SplineRestoreNeeded(int32_t bakeCount) { return bakeCount != 0; }

}  // namespace zv
