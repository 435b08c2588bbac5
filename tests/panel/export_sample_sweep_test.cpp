// Export && Send of the sample scene while memory runs short somewhere in one
// click, in three ways: one allocation failing, memory gone for good from one
// allocation on, and a short run of failures after which memory returns. For
// every allocation of the click:
// - no exception leaves the panel's dialog procedure;
// - the click ends with the button enabled, no spinner running, and a status
//   line or a box that says how it ended;
// - a package the service received is the package of a click without
//   failures, and no package stays in the job folder;
// - a job the service received is told as sent;
// - once memory has returned, the scene is as it was, or a box says what
//   stayed changed.
// A program of its own, so its many clicks run beside the other tests.
#include "export_send_fixture.h"
#include "package_compare.h"
#include "panel/status_area.h"

#include "samplescene/sample_scene.h"

#include <cstdint>
#include <set>
#include <tuple>

namespace fs = std::filesystem;

namespace {

enum class Shortage { OneAllocation, GoneForGood, PassingRun };
// Long enough for a failure's own handling to run out of memory as well.
const std::uint64_t kPassingRunLength = 12;

// Shards of each sweep (a click of the sample scene makes some 870
// allocations); the processes that run them (see CMakeLists.txt) take every ninth test.
const int kShards = 6;
const std::uint64_t kShardClicks = 150;

// Exceptions that came out of the panel's dialog procedure.
int escaped = 0;

// Stands in front of the panel's dialog procedure and counts what leaves it,
// which a host would not survive; the test goes on.
INT_PTR CALLBACK GuardedDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        return PanelDlgProc(window, message, wParam, lParam);
    } catch (...) {
        ++escaped;
        return TRUE;
    }
}

// The names of every material the objects show, sub-materials after their
// parent, in object order.
std::vector<std::wstring> MaterialNames()
{
    std::vector<std::wstring> names;
    std::set<Mtl*> seen;
    const std::function<void(Mtl*)> add = [&](Mtl* mtl) {
        if (!mtl || !seen.insert(mtl).second)
            return;
        names.push_back(mtl->GetName().data());
        for (int i = 0; i < mtl->NumSubMtls(); ++i)
            add(mtl->GetSubMtl(i));
    };
    const std::function<void(INode*)> walk = [&](INode* parent) {
        for (int i = 0; parent && i < parent->NumberOfChildren(); ++i) {
            add(parent->GetChildNode(i)->GetMtl());
            walk(parent->GetChildNode(i));
        }
    };
    walk(hostsim::Core().root);
    return names;
}

std::string Joined(const std::vector<std::wstring>& names)
{
    std::string text;
    for (const std::wstring& name : names)
        text += " " + std::string(name.begin(), name.end());
    return text;
}

// The scene as a user sees it before and after a click.
struct SceneState {
    std::vector<std::wstring> materials;
    std::vector<std::wstring> objects;
    TimeValue time = 0;
    std::wstring fbxAnimation;
};

class SampleSceneSweepTest : public ExportSendTest, public ::testing::WithParamInterface<std::tuple<Shortage, int>> {
protected:
    void SetUp() override
    {
        ExportSendTest::SetUp();
        SetWindowLongPtrW(PanelWindow(), DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(GuardedDlgProc));
        // The package and the object names of a click without failures; the
        // package names the test's own folder.
        ASSERT_FALSE(ClickFailingAt(Shortage::OneAllocation, 0)) << "nothing failed";
        ASSERT_EQ(ReceivedPackages().size(), 1u) << "the click without failures sent its package";
        reference_ = ReceivedPackages()[0];
        renamedObjects_ = after_.objects;
        ASSERT_TRUE(IsJson(reference_)) << "the reference package";
    }

    static SceneState SceneNow()
    {
        return {MaterialNames(), ObjectNames(), hostsim::Core().time, hostsim::FbxOption(L"Animation")};
    }

    void Prepare()
    {
        hostsim::Reset();
        hostsim::samples::BuildSampleScene((folder / L"scene").wstring());
        SetServiceBaseUrlForTesting(service.BaseUrl());
        hostsim::Core().mainWindow = owner;
        hostsim::Core().time = kUserTime;
        exchange = folder / L"exchange";
        fs::create_directories(exchange);
        SetDlgItemTextW(PanelWindow(), IDC_TOKEN, L"test-token");
        SetDlgItemTextW(PanelWindow(), IDC_EXCHANGE_FOLDER, exchange.wstring().c_str());
        SetDlgItemTextW(PanelWindow(), IDC_DETAIL, L"");
        statuses.clear();
        boxes.clear();
        ForgetRequests();
        escaped = 0;
        before_ = SceneNow();
    }

    // One click with memory short from allocation k on, as `shortage` says
    // (k = 0: nothing fails). False when nothing failed.
    bool ClickFailingAt(Shortage shortage, std::uint64_t k)
    {
        Prepare();
        if (shortage == Shortage::GoneForGood)
            allocfail::FailFrom(k);
        else
            allocfail::FailRange(k, shortage == Shortage::PassingRun ? kPassingRunLength : 1);
        try {
            Click(IDC_EXPORT_SEND);
        } catch (...) {
            ++escaped;
        }
        allocfail::Disarm();
        const bool fired = allocfail::Fired();
        after_ = SceneNow();
        if (k != 0)
            Check(shortage, "allocation " + std::to_string(k));
        std::error_code ignored;
        fs::remove_all(exchange, ignored);
        return fired;
    }

    std::vector<std::string> ReceivedPackages() const
    {
        std::vector<std::string> packages;
        for (const fakeservice::RecordedRequest& request : NewRequests())
            if (request.method == "POST" && request.path == "/node/api/v1/jobs")
                packages.push_back(request.body);
        return packages;
    }

    std::string SentJobName() const
    {
        for (const fakeservice::RecordedRequest& request : NewRequests())
            if (request.method == "POST" && request.path == "/node/api/v1/jobs")
                return request.Header("X-Job-Name");
        return std::string();
    }

    void Check(Shortage shortage, const std::string& at)
    {
        EXPECT_EQ(escaped, 0) << at << ": exceptions left the dialog procedure";
        EXPECT_TRUE(IsWindowEnabled(Item(IDC_EXPORT_SEND))) << at << ": button enabled";
        EXPECT_FALSE(StatusSpinnerOn()) << at << ": the status spinner stopped";
        EXPECT_TRUE(!boxes.empty() || LastStatus().rfind("100|", 0) == 0)
            << at << ": how the click ended, told in a box or the status line (" << LastStatus() << ")";

        const bool sent = ExpectNothingBrokenSentOrLeft(at);
        for (const std::string& package : ReceivedPackages()) {

            EXPECT_TRUE(packagecompare::SamePackage(reference_, package))
                << at << ": the package received, " << package.size() << " bytes against " << reference_.size();
        }
        if (sent) {
            const std::string name = SentJobName();
            EXPECT_EQ(TextOf(IDC_DETAIL), L"Job: " + std::wstring(name.begin(), name.end()))
                << at << ": the job received is told as sent";
            EXPECT_EQ(LastStatus().find("Error"), std::string::npos)
                << at << ": a job received is not told as a failed export (" << LastStatus() << ")";
            bool sentBox = false;
            for (const RecordedBox& box : boxes)
                sentBox =
                    sentBox || box.text.rfind(L"The job was sent: " + std::wstring(name.begin(), name.end()), 0) == 0;
            EXPECT_TRUE(LastStatus().rfind("100|Done  OK", 0) == 0 || sentBox)
                << at << ": a job received is told as sent in the status line or, after an error, in a box";
        }
        if (shortage != Shortage::GoneForGood)
            ExpectSceneBackOrTold(at, sent);
    }

    // Every difference from the scene before the click is one the export
    // keeps on purpose or one a box names.
    void ExpectSceneBackOrTold(const std::string& at, bool sent)
    {
        std::wstring warning;
        for (const RecordedBox& box : boxes)
            if (box.text.rfind(L"The export could not put everything back", 0) == 0)
                warning = box.text;
        const auto toldOf = [&warning](const wchar_t* line) { return warning.find(line) != std::wstring::npos; };
        bool packageLog = false;
        for (const fs::path& job : JobFolders())
            packageLog = packageLog || fs::exists(job / L"1.log");

        EXPECT_TRUE(after_.materials == before_.materials || toldOf(L"materials still have"))
            << at << ": material names," << Joined(before_.materials) << " ->" << Joined(after_.materials);
        // Objects renamed by the package writer stay where the package tells of
        // them: in its log, or in the package the service received.
        EXPECT_TRUE(after_.objects == before_.objects || (after_.objects == renamedObjects_ && (packageLog || sent)) ||
                    toldOf(L"objects still have") || toldOf(L"mesh copies of splines"))
            << at << ": object names, spline names and copies," << Joined(before_.objects) << " ->"
            << Joined(after_.objects);
        EXPECT_TRUE(after_.time == before_.time || toldOf(L"scene time")) << at << ": scene time";
        EXPECT_TRUE(after_.fbxAnimation == before_.fbxAnimation || toldOf(L"Animation option"))
            << at << ": FBX animation option";
    }

    std::string reference_;
    std::vector<std::wstring> renamedObjects_;
    SceneState before_;
    SceneState after_;
};

TEST_P(SampleSceneSweepTest, ThePanelTellsTheTruthAndStaysUsable)
{
    const Shortage shortage = std::get<0>(GetParam());
    SweepShard(std::get<1>(GetParam()), kShards, kShardClicks,
               [this, shortage](std::uint64_t k) { return ClickFailingAt(shortage, k); });
}

std::string ShortageAndShard(const ::testing::TestParamInfo<std::tuple<Shortage, int>>& info)
{
    static const char* const names[] = {"OneAllocation", "GoneForGood", "PassingRun"};
    return std::string(names[static_cast<int>(std::get<0>(info.param))]) + "_" +
           std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Shortages, SampleSceneSweepTest,
                         ::testing::Combine(::testing::Values(Shortage::OneAllocation, Shortage::GoneForGood,
                                                              Shortage::PassingRun),
                                            ::testing::Range(0, kShards)),
                         ShortageAndShard);

}  // namespace
