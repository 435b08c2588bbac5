/*
 * Serves the core Interface queries from the world's CoreState. SetTime logs each call with its
 * redraw flag before it stores the new time. GetCOREInterface and GetCOREInterface13 hand out the
 * same static object, or null while the core is marked unavailable.
 */
#include "world.h"

using hostsim::TheWorld;

namespace {
Interface13 theInterface;
}

TimeValue Interface::GetTime()
{
    hostsim::MaybeThrow("GetTime");
    return TheWorld().core.time;
}

void Interface::SetTime(TimeValue t, BOOL redraw)
{
    hostsim::MaybeThrow("SetTime");
    auto& core = TheWorld().core;
    core.setTimeCalls.push_back({t, redraw});
    core.time = t;
}

Interval Interface::GetAnimRange() { return TheWorld().core.animRange; }
int GetTicksPerFrame() { return TheWorld().core.ticksPerFrame; }
int GetFrameRate() { return TheWorld().core.frameRate; }
INode* Interface::GetRootNode() { return TheWorld().core.root; }
HWND Interface::GetMAXHWnd() { return TheWorld().core.mainWindow; }
const MSTR& Interface::GetCurFilePath() { return TheWorld().core.curFilePath; }
const MSTR& Interface::GetCurFileName() { return TheWorld().core.curFileName; }

const MCHAR* Interface::GetDir(int which)
{
    // The first pair whose key matches wins. An unknown key gives an empty text, never null.
    for (const auto& dir : TheWorld().core.dirs)
        if (dir.first == which)
            return dir.second.c_str();
    return L"";
}

Interface* GetCOREInterface() { return TheWorld().core.available ? &theInterface : nullptr; }

Interface13* GetCOREInterface13() { return TheWorld().core.available ? &theInterface : nullptr; }

namespace hostsim {
CoreState& Core() { return TheWorld().core; }
}  // namespace hostsim
