/*
 * Finds the file a texture map refers to and where it lies on disk. The name comes from the bitmap
 * map's own accessor or from a string parameter. Resolution tries the path as given, then the
 * saved scene's folder, then the host's file resolution manager. The missing-file check runs both
 * steps in turn.
 */
#include "hostparams/texture_files.h"

#include "hostparams/param_access.h"
#include "json/text_utils.h"

namespace zv {

namespace {

// Folders count as existing too.
bool PathExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring StringParam(Animatable* map, const wchar_t* name, bool& found)
{
    const ParamValue value = GetParamValueByName(map, name);
    // Only a String read counts as found, so a parameter of another type is treated as absent and
    // the next name is tried.
    found = value.kind == ParamValueKind::String;
    return value.stringValue;
}

}  // namespace

std::wstring GetSceneFolder()
{
    Interface* ip = GetCOREInterface();
    if (!ip)
        return std::wstring();
    const std::wstring scenePath = ip->GetCurFilePath().data();
    const size_t separator = scenePath.find_last_of(L"\\/");
    // "C:\scenes\a.max" gives "C:\scenes\", with the separator kept so a file name can be appended
    // directly.
    return separator == std::wstring::npos ? std::wstring() : scenePath.substr(0, separator + 1);
}

std::wstring GetTexmapFileName(Animatable* map)
{
    if (!map)
        return std::wstring();
    std::wstring name;
    if (map->ClassID() == Class_ID(BMTEX_CLASS_ID, 0)) {
        const MCHAR* mapName = static_cast<BitmapTex*>(map)->GetMapName();
        name = mapName ? mapName : L"";
    } else {
        bool found = false;
        name = StringParam(map, L"filename", found);
        if (!found)
            name = StringParam(map, L"HDRIMapName", found);
    }
    return Trim(name, L" \t\r\n");
}

std::wstring FileNameFromPath(const std::wstring& path)
{
    const size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

std::wstring ResolveTexturePath(std::wstring path)
{
    // An empty path would otherwise "resolve" to the scene folder itself.
    if (path.empty() || PathExists(path))
        return path;

    bool exists = false;
    const std::wstring folder = GetSceneFolder();
    if (!folder.empty()) {
        const std::wstring name = FileNameFromPath(path);
        // The whole given path is tried below the folder first, so a relative "maps\wood.png"
        // keeps its subfolder; the bare file name is tried only after that.
        if (PathExists(folder + path)) {
            path = folder + path;
            exists = true;
        } else if (!name.empty() && PathExists(folder + name)) {
            path = folder + name;
            exists = true;
        }
    }
    if (!exists) {
        if (IFileResolutionManager* resolver = IFileResolutionManager::GetInstance()) {
            const MSTR resolved = resolver->GetFullFilePath(path.c_str(), MaxSDK::AssetManagement::kBitmapAsset, false);
            // The resolver's answer replaces the path only when it is non-empty and exists, so an
            // unresolved path is returned as given.
            if (resolved.Length() > 0 && PathExists(resolved.data()))
                path = resolved.data();
        }
    }
    return path;
}

bool IsTextureFileMissing(Animatable* map)
{
    const std::wstring name = GetTexmapFileName(map);
    return !name.empty() && !PathExists(ResolveTexturePath(name));
}

}  // namespace zv
