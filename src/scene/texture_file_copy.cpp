#include "scene/texture_collection.h"

#include "hostparams/texture_files.h"

namespace zv {

void CollectTextureFile(Texmap* map, std::unordered_set<std::wstring>& handledPaths, std::vector<std::wstring>& missing,
                        TextureCollectResult& result, const std::wstring& texturesFolder)
{
    const std::wstring fileName = GetTexmapFileName(map);
    if (fileName.empty())
        return;
    const std::wstring path = ResolveTexturePath(fileName);
    if (!handledPaths.insert(path).second)
        return;

    const std::wstring name = FileNameFromPath(path);
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        missing.push_back(L"Missing: " + name);
        return;
    }
    // Two files of one name share the target: the package names textures by
    // file name alone, so the later copy wins.
    const std::wstring target = texturesFolder + L"\\" + name;
    if (!CopyFileW(path.c_str(), target.c_str(), FALSE)) {
        // A job without the file would render wrong; say so rather than count it.
        missing.push_back(L"Not copied: " + name);
        return;
    }
    ++result.count;
}

}  // namespace zv
