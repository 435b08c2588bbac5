/*
 * Answers the host's save prompt and scene-load calls: it counts prompts, logs each load, and
 * points the current file path and name at the loaded file.
 */
#include "world.h"

#include "hostsim/scene_files.h"

namespace {

struct SceneFiles {
    bool goOn = true;
    int prompts = 0;
    std::vector<hostsim::SceneLoad> loads;
};

SceneFiles& TheSceneFiles()
{
    static SceneFiles files;
    return files;
}

}  // namespace

BOOL Interface::CheckForSave()
{
    SceneFiles& f = TheSceneFiles();
    ++f.prompts;
    // The answer comes from SetSavePromptAnswer and starts as go on.
    return f.goOn ? TRUE : FALSE;
}

int Interface::LoadFromFile(const MCHAR* name, BOOL refresh)
{
    const std::wstring path = name ? name : L"";
    TheSceneFiles().loads.push_back({path, refresh != FALSE});
    hostsim::CoreState& core = hostsim::TheWorld().core;
    core.curFilePath = path.c_str();
    const size_t slash = path.find_last_of(L"\\/");
    // The name is whatever follows the last slash or backslash, or the whole path if there is
    // none; C:\s\a.max gives a.max.
    core.curFileName = path.substr(slash == std::wstring::npos ? 0 : slash + 1).c_str();
    return 1;
}

namespace hostsim {

void ResetSceneFiles() { TheSceneFiles() = SceneFiles(); }

void SetSavePromptAnswer(bool goOn) { TheSceneFiles().goOn = goOn; }

int SavePromptCount() { return TheSceneFiles().prompts; }

const std::vector<SceneLoad>& SceneLoads() { return TheSceneFiles().loads; }

}  // namespace hostsim
