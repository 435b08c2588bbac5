// The records of one of the package's arrays, laid out as the package holds them.
#pragma once

#include <string>
#include <vector>

namespace zv {

// Each record followed by ",\n", the last one by "\n"; empty for no record.
std::wstring JoinPackageRecords(const std::vector<std::wstring>& records);

}  // namespace zv
