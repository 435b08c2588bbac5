/*
 * Passes the node's animatable handle into a MAXScript snippet that finds the node again and reads
 * its distribution as an integer. Any failure along the way yields -1.
 */
#include "scene/photometric_distribution.h"

#include "hostparams/maxscript_run.h"

#include <string>

namespace zv {

int32_t QueryPhotometricDistribution(INode* node)
{
    const AnimHandle handle = node ? Animatable::GetHandleByAnim(node) : 0;
    if (handle == 0)
        return -1;
    const std::wstring snippet = L"(local n = getAnimByHandle " + std::to_wstring(handle) +
                                 L"; if n == undefined then (-1) else (try ((n.distribution) as integer) catch (-1)))";
    return RunMaxScriptForInteger(snippet.c_str());
}

}  // namespace zv
