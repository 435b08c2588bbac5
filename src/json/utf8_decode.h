// UTF-8 bytes from the network to wide text.
#pragma once

#include <string>

namespace zv {

std::wstring FromUtf8(const std::string& bytes);

}  // namespace zv
