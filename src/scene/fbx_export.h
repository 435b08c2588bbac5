// Exports the scene to an FBX file with the FBX exporter's animation off.
#pragma once

#include <string>

namespace zv {

// The FBX carries no animation (that travels in animation.json); the user's
// setting is remembered in the script engine and put back afterwards. Both
// do nothing when the FBX exporter is missing; each answers false when the
// host could not run its script.
bool DisableFbxAnimation();
bool RestoreFbxAnimation();

// Animation off for the life of the guard, restored on every exit. When the
// restore fails (tried twice), `*restored` becomes false.
class FbxAnimationGuard {
public:
    explicit FbxAnimationGuard(bool* restored = nullptr);
    ~FbxAnimationGuard();
    FbxAnimationGuard(const FbxAnimationGuard&) = delete;
    FbxAnimationGuard& operator=(const FbxAnimationGuard&) = delete;

private:
    bool* restored_;
    bool changed_;
};

// True when the host exported the whole scene to `fbxPath` (the exporter
// chosen by the ".fbx" extension) and something now exists there. Otherwise
// `error` holds the message for the user. A host call that throws passes the
// exception on, with the animation option already restored. Whether the
// option came back goes to `*animationRestored`, on every exit.
bool ExportSceneFbx(const std::wstring& fbxPath, std::wstring& error, bool* animationRestored = nullptr);

}  // namespace zv
