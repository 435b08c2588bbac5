// Streaming an answer straight into a file.
#pragma once

#include "service/http_result.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace zv {

// Called once per chunk written: bytes so far and the announced total (0 when
// the server gave no length).
using DownloadProgressFn = void (*)(void* context, uint64_t received, uint64_t total);

// A GET streamed through one 64 KiB buffer into filePath (replaced if it
// exists). progress and cancel are optional; another thread may set *cancel at
// any time and the download stops at its next chunk. On any failure the
// partial file is deleted, also when the download throws (out of memory).
HttpResult DownloadToFile(const std::wstring& url, const std::wstring& token, const std::wstring& filePath,
                          DownloadProgressFn progress, void* context, const std::atomic<bool>* cancel);

}  // namespace zv
