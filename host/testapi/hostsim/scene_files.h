// Test-facing control of the host's save prompt and scene loading.
#pragma once

#include "hostsim.h"

namespace hostsim {

// What the save prompt answers (go on, by default; Reset brings that back).
HOSTAPI void SetSavePromptAnswer(bool goOn);
HOSTAPI int SavePromptCount();

struct SceneLoad {
    std::wstring path;
    bool refresh;
};
// Every scene load asked of the host, in order; a load makes the path the
// current scene file.
HOSTAPI const std::vector<SceneLoad>& SceneLoads();

}  // namespace hostsim
