/*
 * Holds one cancel flag shared by the whole process.
 */
#include "panel/download_cancel.h"

namespace zv {

std::atomic<bool>& DownloadCancelFlag()
{
    static std::atomic<bool> cancel{false};
    return cancel;
}

}  // namespace zv
