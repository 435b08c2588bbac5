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

#include <clocale>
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

// The package and its log on an empty scene, under the run-time locale the
// host runs in, with each allocation failing in turn. Nothing is thrown, the
// locale is the host's again afterwards, and each file is whole or absent: a
// log that memory cut short is removed, and the package stays written.
TEST_F(PackageAllocationSweep, EachFileIsWholeOrAbsentAndTheLocaleComesBack)
{
    const fs::path log = folder / L"job" / L"1.log";
    const struct {
        const char* what;
        const char* locale;
    } cases[] = {
        {"the C locale", "C"},
        // Longer than a string holds without memory of its own.
        {"a long locale name", "German_Germany.1252"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(std::setlocale(LC_ALL, c.locale), nullptr) << c.what << ": the run-time library knows it";
        hostsim::Reset();
        ASSERT_TRUE(WriteScenePackageJson(Package().wstring()).ok) << c.what << ": the write without failures";
        const std::string referencePackage = ReadBytes(Package());
        const std::string referenceLog = ReadBytes(log);
        ASSERT_NE(referenceLog, "") << c.what << ": the reference log";

        int failed = 0, withoutLog = 0;
        std::uint64_t k = 1;
        for (;; ++k) {
            hostsim::Reset();
            std::error_code ignored;
            fs::remove(Package(), ignored);
            fs::remove(log, ignored);
            const std::wstring path = Package().wstring();
            ScenePackageResult result;
            bool threw = false;
            allocfail::FailAt(k);
            try {
                result = WriteScenePackageJson(path);
            } catch (...) {
                threw = true;
            }
            allocfail::Disarm();
            if (!allocfail::Fired())
                break;
            const std::string at = std::string(c.what) + ", allocation " + std::to_string(k);
            EXPECT_FALSE(threw) << at << ": nothing thrown";
            const char* after = std::setlocale(LC_ALL, nullptr);
            EXPECT_STREQ(after, c.locale) << at << ": the run-time locale is back";
            if (after == nullptr || std::string(after) != c.locale)
                std::setlocale(LC_ALL, c.locale);
            if (result.ok) {
                EXPECT_EQ(ReadBytes(Package()), referencePackage) << at << ": the package";
                if (fs::exists(log)) {
                    EXPECT_EQ(ReadBytes(log), referenceLog) << at << ": the log";
                } else {
                    ++withoutLog;
                }
            } else {
                ++failed;
                EXPECT_FALSE(fs::exists(Package())) << at << ": a failed write left a package";
            }
            if (HasFailure())
                break;
        }
        std::setlocale(LC_ALL, "C");
        EXPECT_GT(failed, 0) << c.what << ": writes that failed";
        EXPECT_GT(withoutLog, 0) << c.what << ": packages written whose log memory cut short";
        std::cout << "[ sweep    ] " << c.what << ": " << k - 1 << " writes, " << failed << " failed, " << withoutLog
                  << " without a log\n";
    }
}

}  // namespace
