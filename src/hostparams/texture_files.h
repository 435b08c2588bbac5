// Which file a texture map refers to, and where that file really is on disk.
#pragma once

#include <max.h>

#include <string>

namespace zv {

// The map's file name, trimmed of blanks, tabs and line breaks; empty when it names no file.
std::wstring GetTexmapFileName(Animatable* map);
// The text after the last backslash or slash; the whole path when it has neither.
std::wstring FileNameFromPath(const std::wstring& path);
// The saved scene's folder with its trailing separator; empty when the scene
// was never saved or its path has no folder part.
std::wstring GetSceneFolder();
// An existing path for the file: as given, below the saved scene's folder, or as
// the host's file resolution finds it; the path unchanged when none exists.
std::wstring ResolveTexturePath(std::wstring path);
// The map names a file that exists nowhere; a map without a file is not missing.
bool IsTextureFileMissing(Animatable* map);

}  // namespace zv
