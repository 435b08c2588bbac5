// Exports the scene to an FBX file with the FBX exporter's animation off.
#pragma once

#include <string>

namespace zv {

// The FBX carries no animation (that travels in animation.json); the user's
// setting is remembered in the script engine and put back afterwards. Both
// fail silently when the FBX exporter is missing.
void DisableFbxAnimation();
void RestoreFbxAnimation();

// Animation off for the life of the guard, restored on every exit.
class FbxAnimationGuard {
public:
    FbxAnimationGuard() { DisableFbxAnimation(); }
    ~FbxAnimationGuard();
    FbxAnimationGuard(const FbxAnimationGuard&) = delete;
    FbxAnimationGuard& operator=(const FbxAnimationGuard&) = delete;
};

// True when the host exported the whole scene to `fbxPath` (the exporter
// chosen by the ".fbx" extension) and something now exists there. Otherwise
// `error` holds the message for the user. A host call that throws passes the
// exception on, with the animation option already restored.
bool ExportSceneFbx(const std::wstring& fbxPath, std::wstring& error);

}  // namespace zv
