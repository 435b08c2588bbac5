// Export && Send of the sample scene with each allocation of one click failing
// in turn: whatever reaches the service or stays in the job folder as JSON is
// whole JSON, and a click that says "Done  OK" sent a whole package. A program
// of its own, so its many clicks run beside the other tests.
#include "export_send_fixture.h"

#include "samplescene/sample_scene.h"

#include <cstdint>

namespace fs = std::filesystem;

namespace {

// Shards of one sweep (a click of the sample scene makes some 870
// allocations); the three processes that run them take every third.
const int kShards = 6;
const std::uint64_t kShardClicks = 150;

class SampleSceneSweepTest : public ExportSendTest, public ::testing::WithParamInterface<int> {
protected:
    // One click with allocation k failing. False when nothing failed.
    bool ClickFailingAt(std::uint64_t k)
    {
        hostsim::Reset();
        hostsim::samples::BuildSampleScene((folder / L"scene").wstring());
        SetServiceBaseUrlForTesting(service.BaseUrl());
        hostsim::Core().mainWindow = owner;
        exchange = folder / L"exchange";
        fs::create_directories(exchange);
        SetDlgItemTextW(PanelWindow(), IDC_TOKEN, L"test-token");
        SetDlgItemTextW(PanelWindow(), IDC_EXCHANGE_FOLDER, exchange.wstring().c_str());
        statuses.clear();
        ForgetRequests();

        allocfail::FailAt(k);
        Click(IDC_EXPORT_SEND);
        allocfail::Disarm();
        const bool fired = allocfail::Fired();
        const std::string at = "allocation " + std::to_string(k) + " failing";

        ExpectNothingBrokenSentOrLeft(at);
        EXPECT_TRUE(IsWindowEnabled(Item(IDC_EXPORT_SEND))) << at << ": button enabled";
        std::error_code ignored;
        fs::remove_all(exchange, ignored);
        return fired;
    }
};

TEST_P(SampleSceneSweepTest, NoBrokenJsonReachesTheServiceOrTheJobFolder)
{
    SweepShard(GetParam(), kShards, kShardClicks, [this](std::uint64_t k) { return ClickFailingAt(k); });
}

INSTANTIATE_TEST_SUITE_P(Shards, SampleSceneSweepTest, ::testing::Range(0, kShards));

}  // namespace
