/*
 * Checks that the shipped service address is an https origin with no path, that the dashboard
 * address is that host plus /dashboard, and that SetServiceBaseUrlForTesting can change
 * ServiceBaseUrl and be undone.
 */
#include "service/service_address_testing.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {

TEST(ServiceAddress, BaseAndDashboardNameTheSameHost)
{
    const std::wstring base = ServiceBaseUrl();
    ASSERT_EQ(base.compare(0, 8, L"https://"), 0) << base;
    ASSERT_GT(base.size(), 8u);
    EXPECT_EQ(base.find(L'/', 8), std::wstring::npos) << base;  // no path, no trailing slash
    EXPECT_EQ(ServiceDashboardAddress(), base.substr(8) + L"/dashboard");
}

TEST(ServiceAddress, TestsCanPointTheClientElsewhere)
{
    const std::wstring shipped = ServiceBaseUrl();
    SetServiceBaseUrlForTesting(L"http://127.0.0.1:1");
    EXPECT_EQ(ServiceBaseUrl(), L"http://127.0.0.1:1");
    SetServiceBaseUrlForTesting(shipped);
    EXPECT_EQ(ServiceBaseUrl(), shipped);
}

}  // namespace
