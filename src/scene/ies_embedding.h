// A photometric light's IES file, carried inside its light record: the package
// travels without the scene's files.
#pragma once

#include "scene/export_log.h"

#include "json/json_text.h"
#include <max.h>

#include <string>

namespace zv {

// Files larger than this are not embedded.
constexpr long long kMaxIesFileBytes = 1048576;

// Reads the light's IES path parameter and appends "ies_file" and then either
// "ies_data" or "ies_error", with one log line; nothing at all when the light
// names no IES file.
void EmbedIesJson(JsonMemberList& members, Animatable* light, const wchar_t* paramName, ExportLog& log,
                  const std::wstring& nodeName);
// An existing file for the path: as given, in the saved scene's folder, or as the
// host's file resolution finds it (photometric first, then bitmap); else empty.
std::wstring ResolveSceneFilePath(const std::wstring& path);
// The file's text, from UTF-8 or else the ANSI code page, without a UTF-8
// byte-order mark; empty for an unreadable, empty or too large file.
std::wstring ReadTextFileUtf8OrAnsi(const std::wstring& path);

}  // namespace zv
