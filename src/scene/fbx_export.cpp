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

void DisableFbxAnimation() { RunMaxScriptForEffect(DisableFbxAnimationScript(), ScriptErrors::Quiet); }

void RestoreFbxAnimation() { RunMaxScriptForEffect(RestoreFbxAnimationScript(), ScriptErrors::Quiet); }

FbxAnimationGuard::~FbxAnimationGuard()
{
    // May run while an exception unwinds: a failing script call must not end the process.
    try {
        RestoreFbxAnimation();
    } catch (...) {
    }
}

bool ExportSceneFbx(const std::wstring& fbxPath, std::wstring& error)
{
    error.clear();
    FbxAnimationGuard animationOff;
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
