#include "buildinfo/build_facts.h"

#ifndef ZV_HOST_YEAR
#error "ZV_HOST_YEAR names the host year of the deliverable"
#endif

namespace zv {

namespace {

// Release number in the upper 16 bits, API number in the next 8, SDK revision
// in the low 8, as each host version's SDK defines it.
constexpr std::uint32_t kSdkVersions[] = {
    0x5DC03C00,  // 2022
    0x61A83E00,  // 2023
    0x65904000,  // 2024
    0x69784200,  // 2025
    0x6D604400,  // 2026
    0x71484600,  // 2027
};
static_assert(ZV_HOST_YEAR >= 2022 && ZV_HOST_YEAR <= 2027, "host years 2022 to 2027");

}  // namespace

const wchar_t* GetVersionString() { return L"3.63"; }

int HostYear() { return ZV_HOST_YEAR; }

std::uint32_t HostSdkVersion() { return kSdkVersions[ZV_HOST_YEAR - 2022]; }

}  // namespace zv
