// Copies every bitmap file that the exported scene uses into the job folder's
// "textures" folder, flat, under its own file name, so the conversion service
// gets the images with the scene.
#pragma once

#include <max.h>

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace zv {

struct TextureCollectResult {
    int32_t count = 0;                  // distinct files copied
    std::vector<std::wstring> missing;  // "Missing: <file>" or "Not copied: <file>", first met first
};

// Walks the materials of geometry nodes, the maps of V-Ray displacement
// modifiers, the environment map and the renderer's background map.
TextureCollectResult CollectTextures(const std::wstring& jobFolder);

// The walk of one material or map and everything below it; each object is walked
// once per collection.
void CollectTexturesFromMtlBase(MtlBase* mtl, std::unordered_set<MtlBase*>& visited,
                                std::unordered_set<std::wstring>& handledPaths, std::vector<std::wstring>& missing,
                                TextureCollectResult& result, const std::wstring& texturesFolder);

// Resolves and copies the file of one bitmap-type map; each resolved path is
// handled once per collection.
void CollectTextureFile(Texmap* map, std::unordered_set<std::wstring>& handledPaths, std::vector<std::wstring>& missing,
                        TextureCollectResult& result, const std::wstring& texturesFolder);

}  // namespace zv
