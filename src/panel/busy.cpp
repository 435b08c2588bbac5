#include "panel/busy.h"

namespace zv {

namespace {
// UI thread only, like every other datum of the panel.
bool busy = false;
}  // namespace

bool PanelBusy() { return busy; }

BusyScope::BusyScope() : acquired_(!busy) { busy = true; }

BusyScope::~BusyScope()
{
    if (acquired_)
        busy = false;
}

}  // namespace zv
