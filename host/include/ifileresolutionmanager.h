// Stand-in for the host's asset file resolution.
#pragma once

#include "maxtypes.h"

namespace MaxSDK {
namespace AssetManagement {
enum AssetType { kOtherAsset = 0, kBitmapAsset = 1, kXRefAsset = 2, kPhotometricAsset = 3 };
}
}  // namespace MaxSDK

class HOSTAPI IFileResolutionManager {
public:
    // Null when the host has no resolver.
    static IFileResolutionManager* GetInstance();
    virtual ~IFileResolutionManager() = default;
    // The full path of an asset; empty when the host cannot resolve it.
    virtual MSTR GetFullFilePath(const MCHAR* filePath, MaxSDK::AssetManagement::AssetType assetType,
                                 bool forceSearch = false);
};
