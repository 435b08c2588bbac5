#include "scene/fbx_export.h"

#include "hostparams/maxscript_run.h"
#include "scene/prep_scripts.h"

#include <max.h>

namespace zv {

namespace {

const wchar_t kExportFailed[] =
    L"FBX export failed (FBX exporter not available or export was rejected \u2014 is the FBX plugin installed in 3ds "
    L"Max?)";

std::wstring NotCreatedMessage(const std::wstring& path)
{
    return L"FBX was not created:\n" + path +
           L"\n\nPossible reasons:\n\u2022 Exchange Folder is not accessible from Windows\n\u2022 No write "
           L"permissions\n\u2022 FBX export settings prohibit export";
}

}  // namespace

bool DisableFbxAnimation() { return RunMaxScriptForEffect(DisableFbxAnimationScript(), ScriptErrors::Quiet); }

bool RestoreFbxAnimation() { return RunMaxScriptForEffect(RestoreFbxAnimationScript(), ScriptErrors::Quiet); }

FbxAnimationGuard::FbxAnimationGuard(bool* restored) : restored_(restored)
{
    if (restored_)
        *restored_ = true;
    // A script the host could not run changed nothing that needs putting back.
    changed_ = DisableFbxAnimation();
}

FbxAnimationGuard::~FbxAnimationGuard()
{
    // May run while an exception unwinds: a failing script call must not end
    // the process. A second try, since the restore is harmless to repeat.
    const auto restore = [] {
        try {
            return RestoreFbxAnimation();
        } catch (...) {
            return false;
        }
    };
    const bool back = restore() || restore();
    if (restored_ && changed_ && !back)
        *restored_ = false;
}

bool ExportSceneFbx(const std::wstring& fbxPath, std::wstring& error, bool* animationRestored)
{
    error.clear();
    FbxAnimationGuard animationOff(animationRestored);
    Interface* core = GetCOREInterface();
    // Options 0: the whole scene; no exporter class, so the host picks it by
    // the extension and the exporter uses its current settings.
    if (!core || !core->ExportToFile(fbxPath.c_str(), TRUE, 0, nullptr)) {
        error = kExportFailed;
        return false;
    }
    if (GetFileAttributesW(fbxPath.c_str()) == INVALID_FILE_ATTRIBUTES) {
        error = NotCreatedMessage(fbxPath);
        return false;
    }
    return true;
}

}  // namespace zv
