/*
 * Resolves asset paths from a table of answers keyed by path and asset type, filled by OnResolve;
 * a pair with no answer resolves to an empty path. GetInstance returns the single manager, or null
 * while the resolver is marked unavailable, and each lookup is logged while recording.
 */
#include "world.h"

#include "hostsim/file_resolution.h"

#include <map>
#include <utility>

namespace {

struct Resolver {
    bool available = true;
    // Keys compare the exact path text and the type, so the same path under another type, or
    // spelled in another case, finds nothing.
    std::map<std::pair<std::wstring, int>, std::wstring> answers;
    std::vector<hostsim::ResolveCall> calls;
};

Resolver& TheResolver()
{
    static Resolver resolver;
    return resolver;
}

IFileResolutionManager theManager;

}  // namespace

IFileResolutionManager* IFileResolutionManager::GetInstance()
{
    return TheResolver().available ? &theManager : nullptr;
}

MSTR IFileResolutionManager::GetFullFilePath(const MCHAR* filePath, MaxSDK::AssetManagement::AssetType assetType,
                                             bool forceSearch)
{
    Resolver& r = TheResolver();
    const std::wstring path = filePath ? filePath : L"";
    if (hostsim::RecordingCalls())
        r.calls.push_back({path, static_cast<int>(assetType), forceSearch});
    // forceSearch is logged but never changes the answer. A null path is looked up as an empty
    // text.
    auto it = r.answers.find({path, static_cast<int>(assetType)});
    return it == r.answers.end() ? MSTR() : MSTR(it->second);
}

namespace hostsim {

void ResetFileResolution() { TheResolver() = Resolver(); }

void SetFileResolverAvailable(bool available) { TheResolver().available = available; }

void OnResolve(const std::wstring& path, int assetType, const std::wstring& fullPath)
{
    TheResolver().answers[{path, assetType}] = fullPath;
}

const std::vector<ResolveCall>& ResolveCalls() { return TheResolver().calls; }

}  // namespace hostsim
