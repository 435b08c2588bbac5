// The download worker: fetches a finished job's archive, lists and unpacks it
// with the system's tar.exe, and finds the scene in it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace zv {

// Made by DownloadAndOpen, freed by the worker.
struct DownloadThreadArgs {
    HWND hwnd = nullptr;  // where progress and the result are posted
    std::wstring token;
    std::wstring jobId;
    std::wstring destFolder;  // as picked
};

// The worker's result (WM_APP_DOWNLOAD_RESULT), freed by whoever handles it.
struct DownloadMsg {
    bool ok = false;
    bool cancelled = false;
    std::wstring maxPath;  // the unpacked scene; empty when the archive has none
    std::wstring error;
};

// The worker: downloads and unpacks, posts the result (a failed one when it
// throws), frees its arguments.
unsigned DownloadThread(DownloadThreadArgs* args);

// The download's progress callback (context: the window to post to). Posts
// WM_APP_DOWNLOAD_PROGRESS once per whole mebibyte, and at the end.
void DownloadProgress(void* context, uint64_t received, uint64_t total);

}  // namespace zv
