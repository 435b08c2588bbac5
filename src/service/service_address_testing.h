// Only in zv_service_address_testing: lets a test executable point the client
// at a stand-in service. Call it before any thread reads ServiceBaseUrl().
#pragma once

#include "service/service_address.h"

namespace zv {

void SetServiceBaseUrlForTesting(const std::wstring& baseUrl);

}  // namespace zv
