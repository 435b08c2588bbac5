// Export && Send with each allocation of one click failing in turn: the
// scene comes back whole, no package stays and nothing broken is sent,
// wherever the click stopped.
// A program of its own, so its many clicks run beside the other tests.
#include "export_send_fixture.h"
#include "hostsim/splines.h"

#include <cstdint>

namespace fs = std::filesystem;

namespace {

// Shards of one sweep, run in order in this one process (a click of this
// scene makes some 320 allocations).
const int kShards = 7;
const std::uint64_t kShardClicks = 50;

class AllocationSweepTest : public ExportSendTest, public ::testing::WithParamInterface<int> {
protected:
    // One click with allocation k failing: whatever stopped, the scene is put
    // back and no package is left. False when nothing failed (the click ran
    // to its end untouched).
    bool ClickFailingAt(std::uint64_t k)
    {
        // The arranged scene and one renderable spline, whose copy the
        // stand-in's own script engine makes and removes.
        Arrange(L"sweep", true);
        hostsim::SetObjectRef(hostsim::MakeNode(L"Path"), hostsim::MakeSplineShape(L"Line", 2));
        allocfail::FailAt(k);
        Click(IDC_EXPORT_SEND);
        allocfail::Disarm();
        const bool fired = allocfail::Fired();
        const std::string at = "allocation " + std::to_string(k) + " failing";

        const bool sent = ExpectNothingBrokenSentOrLeft(at);
        bool packageLog = false;
        for (const fs::path& job : JobFolders())
            packageLog = packageLog || fs::exists(job / L"1.log");
        EXPECT_EQ(wood->GetName().data(), std::wstring(L"Old Wood")) << at << ": material name";
        // Renamed objects stay only where the package tells of them: in its
        // log, or in the package the service received (its log may be what
        // ran out of memory).
        const std::vector<std::wstring> objects = ObjectNames();
        const std::vector<std::wstring> renamed = {L"Box", L"Box_001", L"Path"};
        EXPECT_TRUE(objects == (std::vector<std::wstring>{L"Box", L"Box", L"Path"}) ||
                    (objects == renamed && (packageLog || sent)))
            << at << ": object names, spline names and copies";
        EXPECT_EQ(hostsim::Core().time, kUserTime) << at << ": scene time";
        EXPECT_EQ(hostsim::FbxOption(L"Animation"), L"true") << at << ": FBX animation option";
        EXPECT_TRUE(IsWindowEnabled(Item(IDC_EXPORT_SEND))) << at << ": button enabled";
        std::error_code ignored;
        fs::remove_all(exchange, ignored);
        return fired;
    }
};

// Every allocation of one click fails in turn, until the click runs to its end
// untouched.
TEST_P(AllocationSweepTest, AnAllocationFailureAnywhereInTheClickPutsTheSceneBack)
{
    SweepShard(GetParam(), kShards, kShardClicks, [this](std::uint64_t k) { return ClickFailingAt(k); });
}

INSTANTIATE_TEST_SUITE_P(Shards, AllocationSweepTest, ::testing::Range(0, kShards));

}  // namespace
