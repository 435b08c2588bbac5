// The one export that the loopback plug-in file adds to the shipped ones: the
// test points its service client at a stand-in service on 127.0.0.1.
#include "service/service_address_testing.h"

extern "C" __declspec(dllexport) void ZvSetServiceBaseUrl(const wchar_t* baseUrl)
{
    zv::SetServiceBaseUrlForTesting(baseUrl);
}
