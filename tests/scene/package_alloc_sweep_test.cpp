// The package writer on the sample scene with each of its allocations failing
// in turn. A write that reports success wrote the very package a write without
// failures writes, except that an object whose material failed says so; a
// write that reports failure leaves no package.
#include "alloc_failure.h"
#include "package_compare.h"
#include "scene/scene_package.h"

#include "samplescene/sample_scene.h"

#include <hostsim/hostsim.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

using namespace zv;
using packagecompare::kFailedMaterial;
using packagecompare::RenumberedIds;
using packagecompare::WithFailedMaterials;
namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class PackageAllocationSweep : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("zv_package_sweep_" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(folder);
        fs::create_directories(folder / L"job");
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        hostsim::Reset();
    }

    // One write of the freshly built sample scene with allocation k failing,
    // or every one from k on (0: none fails).
    ScenePackageResult WriteFailingAt(std::uint64_t k, bool onwards = false)
    {
        hostsim::Reset();
        hostsim::samples::BuildSampleScene((folder / L"scene").wstring());
        std::error_code ignored;
        fs::remove(Package(), ignored);
        const std::wstring path = Package().wstring();
        if (k && onwards)
            allocfail::FailFrom(k);
        else if (k)
            allocfail::FailAt(k);
        ScenePackageResult result;
        try {
            result = WriteScenePackageJson(path);
        } catch (const std::exception& e) {
            allocfail::Disarm();
            ADD_FAILURE() << "allocation " << k << " failing: the writer threw " << e.what();
        }
        allocfail::Disarm();
        return result;
    }

    fs::path Package() const { return folder / L"job" / L"1.json"; }

    fs::path folder;
};

TEST_F(PackageAllocationSweep, AWriteIsTheWholePackageOrNone)
{
    ASSERT_TRUE(WriteFailingAt(0).ok) << "the write without failures";
    const std::string reference = ReadBytes(Package());
    ASSERT_NE(reference.find("\"cameras\""), std::string::npos) << "the reference package is whole";

    // One allocation failing tries every path on to the end; memory gone for
    // good from some point on also fails what cleans up after a failure.
    const struct {
        const char* what;
        bool onwards;
    } modes[] = {{"one allocation failing", false}, {"every allocation failing from one on", true}};
    for (const auto& mode : modes) {
        const std::uint64_t limit = 20000;  // far above a write of this scene
        int succeeded = 0, failed = 0, materialsFailed = 0;
        std::uint64_t k = 1;
        for (; k < limit; ++k) {
            const ScenePackageResult result = WriteFailingAt(k, mode.onwards);
            if (!allocfail::Fired())
                break;
            const std::string at = std::string(mode.what) + ", allocation " + std::to_string(k);
            if (!result.ok) {
                ++failed;
                EXPECT_FALSE(fs::exists(Package())) << at << ": a failed write left a package";
            } else {
                ++succeeded;
                const std::string written = ReadBytes(Package());
                materialsFailed += written.find(kFailedMaterial) != std::string::npos ? 1 : 0;
                EXPECT_EQ(RenumberedIds(written), RenumberedIds(WithFailedMaterials(reference, written)))
                    << at << ": the package written";
            }
            if (HasFailure())
                break;
        }
        EXPECT_LT(k, limit) << mode.what << ": the write did not run to its end";
        // The sweep proves something only when it went through both outcomes.
        EXPECT_GT(failed, 0) << mode.what << ": writes that failed";
        if (!mode.onwards) {
            EXPECT_GT(materialsFailed, 0) << mode.what << ": writes that gave up a material and went on";
        }
        std::cout << "[ sweep    ] " << mode.what << ": " << k - 1 << " writes, " << succeeded << " succeeded ("
                  << materialsFailed << " without a material), " << failed << " failed\n";
    }
}

}  // namespace
