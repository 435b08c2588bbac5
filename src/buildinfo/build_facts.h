// Facts of the build that several folders need: the plug-in's version text and
// the host version this deliverable is built for. The six deliverables share one
// source and differ only in these; each final binary links exactly one
// zv_buildinfo_<year> library.
#pragma once

#include <cstdint>

namespace zv {

// The plug-in's version text, "3.63".
const wchar_t* GetVersionString();

// The host year of this deliverable, 2022 to 2027.
int HostYear();

// The host SDK's version constant of this deliverable (what LibVersion answers).
std::uint32_t HostSdkVersion();

}  // namespace zv
