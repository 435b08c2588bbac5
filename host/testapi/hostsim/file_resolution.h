// Test-facing control of the host's file resolver.
#pragma once

#include "hostsim.h"

namespace hostsim {

// The resolver exists unless a test takes it away; Reset brings it back.
HOSTAPI void SetFileResolverAvailable(bool available);
// The resolver answers `fullPath` for exactly this (path, asset type); anything else is unresolved.
HOSTAPI void OnResolve(const std::wstring& path, int assetType, const std::wstring& fullPath);

struct ResolveCall {
    std::wstring path;
    int assetType;
    bool forceSearch;
};
HOSTAPI const std::vector<ResolveCall>& ResolveCalls();

}  // namespace hostsim
