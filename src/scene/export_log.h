// The human-readable lines of one export, in order; they become the log file.
#pragma once

#include <string>
#include <vector>

namespace zv {

// One line per entry, never a line feed inside.
using ExportLog = std::vector<std::wstring>;

}  // namespace zv
