// Where the conversion service lives. Fixed at build time: nothing the user can
// set at run time may send the API token anywhere else.
#pragma once

#include <string>

namespace zv {

// "https://" followed by the service's host ("http://" only in a build for a
// stand-in service on 127.0.0.1); no path, no trailing slash.
// Every request URL is this followed directly by an endpoint path.
const std::wstring& ServiceBaseUrl();

// The service's host followed by "/dashboard", without a scheme, for messages
// that tell the user where to manage the token and the balance.
const std::wstring& ServiceDashboardAddress();

}  // namespace zv
