/*
 * Carries a light's IES file as text inside its record. EmbedIesJson reads the path parameter and
 * passes it to ResolveSceneFilePath. That function tries the path as given, then joined to the
 * scene folder, then the bare file name in that folder, then the host's file resolution.
 * ReadTextFileUtf8OrAnsi then loads the file, capped at kMaxIesFileBytes, strips a UTF-8
 * byte-order mark and decodes it.
 */
#include "scene/ies_embedding.h"

#include "hostparams/param_access.h"
#include "hostparams/texture_files.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace zv {

namespace {

// Only a file will do: a folder at the path is not an IES file.
bool IsExistingFile(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring ResolvedByHost(const std::wstring& path, MaxSDK::AssetManagement::AssetType kind)
{
    IFileResolutionManager* resolver = IFileResolutionManager::GetInstance();
    if (!resolver)
        return std::wstring();
    // The host's answer must also be an existing file; otherwise the result is empty.
    const std::wstring found = resolver->GetFullFilePath(path.c_str(), kind).data();
    return !found.empty() && IsExistingFile(found) ? found : std::wstring();
}

// The first call only counts characters. With MB_ERR_INVALID_CHARS, bytes that are not valid UTF-8
// make the count 0, so an empty result tells the caller to try the ANSI code page.
std::wstring Decode(UINT codePage, DWORD measureFlags, const std::vector<char>& bytes, size_t start)
{
    const char* data = bytes.data() + start;
    const int size = static_cast<int>(bytes.size() - start);
    // An empty remainder, such as a file holding only a byte-order mark, decodes to empty text.
    const int length = size > 0 ? MultiByteToWideChar(codePage, measureFlags, data, size, nullptr, 0) : 0;
    if (length < 1)
        return std::wstring();
    std::wstring text(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, data, size, &text[0], length);
    return text;
}

// Deleter for unique_ptr, so the file is closed on every early return.
struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};

}  // namespace

std::wstring ResolveSceneFilePath(const std::wstring& path)
{
    if (path.empty())
        return std::wstring();
    if (IsExistingFile(path))
        return path;
    const std::wstring folder = GetSceneFolder();
    if (!folder.empty()) {
        // The raw path is appended to the folder text first. Then only its file name is tried
        // there.
        if (IsExistingFile(folder + path))
            return folder + path;
        const std::wstring besideScene = folder + FileNameFromPath(path);
        if (IsExistingFile(besideScene))
            return besideScene;
    }
    // Photometric assets are searched before bitmap assets.
    std::wstring found = ResolvedByHost(path, MaxSDK::AssetManagement::kPhotometricAsset);
    if (found.empty())
        found = ResolvedByHost(path, MaxSDK::AssetManagement::kBitmapAsset);
    return found;
}

std::wstring ReadTextFileUtf8OrAnsi(const std::wstring& path)
{
    std::unique_ptr<FILE, FileCloser> file(_wfopen(path.c_str(), L"rb"));
    if (!file || _fseeki64(file.get(), 0, SEEK_END) != 0)
        return std::wstring();
    const long long size = _ftelli64(file.get());
    // Zero-length files and files over the limit give empty text, which EmbedIesJson reports as
    // unreadable.
    if (size <= 0 || size > kMaxIesFileBytes || _fseeki64(file.get(), 0, SEEK_SET) != 0)
        return std::wstring();
    std::vector<char> bytes(static_cast<size_t>(size));
    // A short read also gives empty text rather than part of the file.
    if (fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return std::wstring();

    // A byte-order mark says how the text is stored; it is not part of the text.
    const size_t start = bytes.size() >= 3 && bytes[0] == '\xEF' && bytes[1] == '\xBB' && bytes[2] == '\xBF' ? 3 : 0;
    const std::wstring utf8 = Decode(CP_UTF8, MB_ERR_INVALID_CHARS, bytes, start);
    return !utf8.empty() ? utf8 : Decode(CP_ACP, 0, bytes, start);
}

void EmbedIesJson(JsonMemberList& members, Animatable* light, const wchar_t* paramName, ExportLog& log,
                  const std::wstring& nodeName)
{
    const ParamValue value = GetParamValueByName(light, paramName);
    if (value.kind != ParamValueKind::String || value.stringValue.empty())
        return;
    const std::wstring& path = value.stringValue;
    // ies_file is written before the path is resolved, so the path as stored is kept even when the
    // file is not found.
    members.push_back(L"\"ies_file\":\"" + EscapeJsonString(path) + L"\"");

    const std::wstring resolved = ResolveSceneFilePath(path);
    if (resolved.empty()) {
        members.push_back(L"\"ies_error\":\"file not found\"");
        log.push_back(L"  IES NOT FOUND for " + nodeName + L": " + path);
        return;
    }
    const std::wstring text = ReadTextFileUtf8OrAnsi(resolved);
    if (text.empty()) {
        members.push_back(L"\"ies_error\":\"file unreadable\"");
        log.push_back(L"  IES UNREADABLE for " + nodeName + L": " + resolved);
        return;
    }
    members.push_back(L"\"ies_data\":\"" + EscapeJsonString(text) + L"\"");
    // The size in the log is a count of decoded wide characters, not bytes.
    log.push_back(L"  IES embedded for " + nodeName + L": " + resolved + L" (" + std::to_wstring(text.size()) +
                  L" chars)");
}

}  // namespace zv
