// tar.exe stand-in for Wine, which ships none: the two calls the plug-in makes
// of the system's tar, for zip archives only.
//   tar -tf ARCHIVE            one entry name per line (UTF-8, forward slashes)
//   tar -xf ARCHIVE -C FOLDER  every entry written below FOLDER
// Exit code 0 on success, 1 when the archive cannot be read or is refused,
// 2 for a command line it does not understand.
#include "zip_archive.h"

#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <io.h>
#include <iterator>
#include <string>

namespace {

std::wstring Widen(const std::string& utf8)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &out[0], n);
    return out;
}

bool ReadFile(const std::wstring& path, std::string& bytes)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "tar: %s\n", message.c_str());
    return 1;
}

int List(const std::string& archive)
{
    const ziparchive::Listing listing = ziparchive::ListZip(archive);
    if (!listing.ok)
        return Fail(listing.error);
    _setmode(_fileno(stdout), _O_BINARY);
    for (const std::string& name : listing.names)
        std::fprintf(stdout, "%s\n", name.c_str());
    return 0;
}

int Extract(const std::string& archive, const std::wstring& folder)
{
    const ziparchive::Extraction zip = ziparchive::ReadZip(archive);
    if (!zip.ok)
        return Fail(zip.error);
    std::error_code ec;
    for (const ziparchive::Entry& e : zip.entries) {
        const std::filesystem::path target = std::filesystem::path(folder) / Widen(e.name);
        if (!e.name.empty() && e.name.back() == '/') {
            std::filesystem::create_directories(target, ec);
            if (ec)
                return Fail("cannot create " + e.name);
            continue;
        }
        std::filesystem::create_directories(target.parent_path(), ec);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(e.data.data(), static_cast<std::streamsize>(e.data.size()));
        out.close();
        if (!out)
            return Fail("cannot write " + e.name);
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    const bool list = mode == L"-tf", extract = mode == L"-xf";
    const bool shapeOk =
        (list && argc == 3) || (extract && (argc == 3 || (argc == 5 && std::wstring(argv[3]) == L"-C")));
    if (!shapeOk) {
        std::fprintf(stderr, "usage: tar -tf ARCHIVE | tar -xf ARCHIVE [-C FOLDER]\n");
        return 2;
    }
    std::string archive;
    if (!ReadFile(argv[2], archive))
        return Fail("cannot open the archive");
    if (list)
        return List(archive);
    return Extract(archive, argc == 5 ? argv[4] : L".");
}
