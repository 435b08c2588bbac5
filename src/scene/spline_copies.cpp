#include "scene/spline_copies.h"

#include "hostparams/maxscript_run.h"
#include "scene/prep_scripts.h"
#include "scene/script_answer_count.h"

#include <string>

namespace zv {

int32_t RunSplineBakeScript()
{
    const std::wstring answer = RunMaxScriptForString(SplineBakeScript());
    const std::wstring marker = L"BAKED:";
    if (answer.compare(0, marker.size(), marker) != 0)
        return -1;
    return ReadAnswerCount(answer.substr(marker.size()));
}

void RunSplineRestoreScript() { RunMaxScriptForString(SplineRestoreScript()); }

bool SplineRestoreNeeded(int32_t bakeCount) { return bakeCount != 0; }

}  // namespace zv
