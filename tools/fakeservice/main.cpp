// fakeservice.exe: the stand-in service for demos, serving until it is killed.
// Usage: fakeservice [--port N] [--token T] [--jobs FILE] [--archive FILE] [--return-submissions]
//   --return-submissions  each accepted job comes back as a ready job of its name
#include "fake_service.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Reads the file as raw bytes; it returns false only when the file cannot be opened, and an empty
// file gives true with empty bytes.
bool ReadWholeFile(const wchar_t* path, std::string& bytes)
{
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    zv::fakeservice::FakeService service;
    uint16_t port = 0;
    // An option that takes a value consumes the next argument. If that option is the last
    // argument, or --jobs or --archive names a file that cannot be read, it falls to the else
    // branch and exits with 2.
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        std::string bytes;
        if (wcscmp(argv[i], L"--port") == 0 && hasValue) {
            // _wtoi gives 0 for text that is not a number, and the cast wraps larger values, so
            // 70000 becomes 4464.
            port = static_cast<uint16_t>(_wtoi(argv[++i]));
        } else if (wcscmp(argv[i], L"--token") == 0 && hasValue) {
            const std::wstring token = argv[++i];
            // Each wchar_t is narrowed to a char on its own, so only ASCII tokens come through
            // unchanged.
            service.SetToken(std::string(token.begin(), token.end()));
        } else if (wcscmp(argv[i], L"--jobs") == 0 && hasValue && ReadWholeFile(argv[i + 1], bytes)) {
            // The value is skipped only after its file has been read.
            ++i;
            service.SetJobsJson(bytes);
        } else if (wcscmp(argv[i], L"--archive") == 0 && hasValue && ReadWholeFile(argv[i + 1], bytes)) {
            ++i;
            service.SetArchive(std::string(), bytes);
        } else if (wcscmp(argv[i], L"--return-submissions") == 0) {
            service.SetReturnSubmissions(true);
        } else {
            fwprintf(stderr, L"fakeservice: bad argument %ls\n", argv[i]);
            return 2;
        }
    }
    if (!service.Start(port)) {
        fwprintf(stderr, L"fakeservice: cannot listen on 127.0.0.1:%u\n", static_cast<unsigned>(port));
        return 1;
    }
    // Flushed at once so that a process reading stdout through a pipe gets the base URL without
    // waiting for the buffer to fill.
    wprintf(L"%ls\n", service.BaseUrl().c_str());
    fflush(stdout);
    // The loop never ends; the process serves until it is killed.
    for (;;)
        Sleep(1000);
}
