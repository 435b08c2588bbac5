// Set when the panel closes, read by the download worker: the download stops
// at its next chunk. Cleared when a download starts.
#pragma once

#include <atomic>

namespace zv {

std::atomic<bool>& DownloadCancelFlag();

}  // namespace zv
