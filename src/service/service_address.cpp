/*
 * Both addresses are built once, into function-local statics, from the ZV_SERVICE_SCHEME and
 * ZV_SERVICE_HOST build macros. Only a ZV_SERVICE_ADDRESS_TESTING build can overwrite the base
 * URL, and it does so through the same storage that ServiceBaseUrl returns.
 */
#include "service/service_address.h"

#include "service_host.h"

#ifdef ZV_SERVICE_ADDRESS_TESTING
#include "service/service_address_testing.h"
#endif

namespace zv {

namespace {

std::wstring& BaseUrlStorage()
{
    static std::wstring url = std::wstring(ZV_SERVICE_SCHEME) + L"://" + ZV_SERVICE_HOST;
    return url;
}

}  // namespace

const std::wstring& ServiceBaseUrl() { return BaseUrlStorage(); }

const std::wstring& ServiceDashboardAddress()
{
    static const std::wstring address = std::wstring(ZV_SERVICE_HOST) + L"/dashboard";
    return address;
}

#ifdef ZV_SERVICE_ADDRESS_TESTING
void SetServiceBaseUrlForTesting(const std::wstring& baseUrl) { BaseUrlStorage() = baseUrl; }
#endif

}  // namespace zv
