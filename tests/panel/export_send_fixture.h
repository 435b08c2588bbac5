// An open panel ready to Export && Send to the stand-in service: a token, an
// Exchange Folder, a small scene whose export changes names, time, the FBX
// option and spline copies, and a record of every status line and box.
#pragma once

#include "alloc_failure.h"
#include "hostsim/fbx_exporter.h"
#include "hostsim/scene.h"
#include "panel_fixture.h"
#include "scene/prep_scripts.h"

#include <commctrl.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

class ExportSendTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        SetMessageBoxFn([this](HWND, const std::wstring& text, const std::wstring& caption, UINT flags) {
            const allocfail::Pause ownBookkeeping;
            boxes.push_back({text, caption, flags});
            if (onBox)
                onBox(text);
            return (flags & MB_YESNO) ? bakeAnswer : IDOK;
        });
        OpenAndWatch();
        ASSERT_NE(PanelWindow(), nullptr);
    }

    // Opens the panel and watches its status line. A panel still open (a step
    // before went otherwise than a test expected) is watched already: watched
    // twice, its status line would call itself for ever.
    void OpenAndWatch()
    {
        if (!Open())
            return;
        active_ = this;
        if (GetWindowLongPtrW(Item(IDC_STATUS), GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(StatusProc))
            return;
        previousStatusProc_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(Item(IDC_STATUS), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StatusProc)));
    }

    std::string LastStatus() const { return statuses.empty() ? std::string() : statuses.back(); }

    void TearDown() override
    {
        SetEnvironmentVariableW(L"ZENTROVA_VRAY_CONVERT", nullptr);
        active_ = nullptr;
        PanelTest::TearDown();
    }

    // A fresh scene and a fresh, empty Exchange Folder; the panel's boxes as a
    // user fills them. The spline scripts answer as if two copies were made,
    // unless `realSplines`: then the stand-in's own script engine runs them.
    void Arrange(const std::wstring& exchangeName, bool realSplines = false)
    {
        hostsim::Reset();
        SetServiceBaseUrlForTesting(service.BaseUrl());
        hostsim::Core().mainWindow = owner;
        hostsim::Core().time = kUserTime;
        hostsim::Core().curFileName = L"Kitchen.max";
        if (!realSplines) {
            hostsim::OnScript(hostsim::Match::Exact, SplineBakeScript(), hostsim::ScriptAnswer::Str(L"BAKED:2"));
            hostsim::OnScript(hostsim::Match::Exact, SplineRestoreScript(), hostsim::ScriptAnswer::Str(L"RESTORED:2"));
        }
        wood = hostsim::MakeClass<Mtl>(L"Standardmaterial");
        hostsim::SetName(wood, L"Old Wood");
        materialNames = {{wood, L"Old Wood"}};
        for (const wchar_t* name : {L"Box", L"Box"}) {
            INode* node = hostsim::MakeNode(name);
            hostsim::SetObjectRef(node, hostsim::MakeObject(L"Box", GEOMOBJECT_CLASS_ID));
            hostsim::SetMtl(node, wood);
        }
        exchange = folder / exchangeName;
        std::filesystem::create_directories(exchange);
        SetDlgItemTextW(PanelWindow(), IDC_TOKEN, L" test-token\t");
        SetDlgItemTextW(PanelWindow(), IDC_EXCHANGE_FOLDER, exchange.wstring().c_str());
        CheckDlgButton(PanelWindow(), IDC_BAKE_GEOMETRY, BST_UNCHECKED);
        CheckRadioButton(PanelWindow(), IDC_TARGET_LEGACY, IDC_TARGET_CURRENT, IDC_TARGET_CURRENT);
        SetEnvironmentVariableW(L"ZENTROVA_VRAY_CONVERT", nullptr);
        boxes.clear();
        statuses.clear();
        onStatus = nullptr;
        onBox = nullptr;
        bakeAnswer = IDYES;
        ForgetRequests();
    }

    // The requests the stand-in service received since Arrange.
    std::vector<fakeservice::RecordedRequest> NewRequests() const
    {
        std::vector<fakeservice::RecordedRequest> all = service.Requests();
        all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(requestsBefore_));
        return all;
    }

    // What one click left, whatever stopped it: every package the service
    // received since Arrange and every animation.json is whole JSON, no
    // package stays in a job folder, and a click that says "Done  OK" sent
    // one. True when a package was sent.
    bool ExpectNothingBrokenSentOrLeft(const std::string& at) const
    {
        bool sent = false;
        for (const fakeservice::RecordedRequest& request : NewRequests()) {
            if (request.method != "POST" || request.path != "/node/api/v1/jobs")
                continue;
            sent = true;
            EXPECT_TRUE(IsJson(request.body)) << at << ": the package sent is not JSON";
        }
        if (LastStatus().rfind("100|Done  OK", 0) == 0) {
            EXPECT_TRUE(sent) << at << ": \"Done  OK\" without a package sent";
        }
        for (const std::filesystem::path& job : JobFolders()) {
            EXPECT_FALSE(std::filesystem::exists(job / L"1.json")) << at << ": package left";
            if (std::filesystem::exists(job / L"animation.json")) {
                EXPECT_TRUE(IsJson(FileBytes(job / L"animation.json"))) << at << ": animation.json is not JSON";
            }
        }
        return sent;
    }

    static bool IsJson(const std::string& text)
    {
        const allocfail::Pause ownBookkeeping;
        return !nlohmann::json::parse(text, nullptr, false).is_discarded();
    }

    // One shard of a sweep that fails each allocation of one click in turn.
    // A sweep runs in shards, each a test of its own, so that no single test
    // runs long. Shard n fails allocations n * shardClicks + 1 to
    // (n + 1) * shardClicks; the last one goes on until a click runs to its end
    // untouched. `clickFailingAt(k)` clicks with allocation k failing and
    // checks what it left; false when nothing failed.
    static void SweepShard(int shard, int shards, std::uint64_t shardClicks,
                           const std::function<bool(std::uint64_t)>& clickFailingAt)
    {
        const std::uint64_t limit = 20000;  // far above any click of a test scene: one that never ends fails fast
        const bool lastShard = shard + 1 == shards;
        const std::uint64_t first = 1 + static_cast<std::uint64_t>(shard) * shardClicks;
        const std::uint64_t end = lastShard ? limit : first + shardClicks;
        bool ranToItsEnd = false;
        std::uint64_t k = first;
        for (; k < end; ++k) {
            ranToItsEnd = !clickFailingAt(k);
            if (ranToItsEnd || HasFailure())
                break;
        }
        if (lastShard) {
            EXPECT_LT(k, limit) << "the click did not run to its end";
        }
        if (first == 1) {
            EXPECT_GT(k, 1u) << "the failures were counted";
        }
        if (ranToItsEnd && k > first)
            std::cout << "[ sweep    ] " << k - 1 << " allocations failed in turn\n";
    }

    // Requests from now on are the new ones.
    void ForgetRequests() { requestsBefore_ = service.Requests().size(); }

    // The folders the export made in the Exchange Folder.
    std::vector<std::filesystem::path> JobFolders() const
    {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(exchange))
            if (entry.is_directory())
                found.push_back(entry.path());
        return found;
    }

    // The names of every object below the scene root, parents before children.
    static std::vector<std::wstring> ObjectNames()
    {
        std::vector<std::wstring> names;
        const std::function<void(INode*)> walk = [&](INode* parent) {
            for (int i = 0; parent && i < parent->NumberOfChildren(); ++i) {
                INode* node = parent->GetChildNode(i);
                names.push_back(node->GetName() ? node->GetName() : L"");
                walk(node);
            }
        };
        walk(hostsim::Core().root);
        return names;
    }

    // The materials whose names an export changes, with their names as arranged.
    std::vector<std::pair<Mtl*, std::wstring>> materialNames;

    int ScriptRuns(const std::wstring& script) const
    {
        int runs = 0;
        for (const hostsim::ScriptCall& call : hostsim::ScriptCalls())
            runs += call.text == script ? 1 : 0;
        return runs;
    }

    static constexpr TimeValue kUserTime = 480;
    std::filesystem::path exchange;
    Mtl* wood = nullptr;
    int bakeAnswer = IDYES;
    // Every status line, as "percent|text" without the spinner's frame; a
    // spinner tick that repeats a line is not recorded again.
    std::vector<std::string> statuses;
    // Called with each new status text, before it shows: a test acts "at" a step.
    std::function<void(const std::wstring&)> onStatus;
    std::function<void(const std::wstring&)> onBox;

private:
    static LRESULT CALLBACK StatusProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_SETTEXT && active_) {
            // Before the text is copied: the copy is the test's own.
            const allocfail::Pause ownBookkeeping;
            active_->RecordStatus(reinterpret_cast<const wchar_t*>(lParam));
        }
        return CallWindowProcW(previousStatusProc_, window, message, wParam, lParam);
    }

    void RecordStatus(std::wstring text)
    {
        for (const wchar_t* frame : {L"| ", L"/ ", L"- ", L"\\ "})
            if (text.rfind(frame, 0) == 0)
                text.erase(0, 2);
        const int percent = static_cast<int>(SendMessageW(Item(IDC_PROGRESS), PBM_GETPOS, 0, 0));
        const std::string line = std::to_string(percent) + "|" + Narrow(text);
        if (!statuses.empty() && statuses.back() == line)
            return;
        statuses.push_back(line);
        if (onStatus)
            onStatus(text);
    }

    static std::string Narrow(const std::wstring& text)
    {
        std::string narrow;
        for (wchar_t c : text)
            narrow += c < 128 ? static_cast<char>(c) : '?';
        return narrow;
    }

    size_t requestsBefore_ = 0;
    static inline ExportSendTest* active_ = nullptr;
    static inline WNDPROC previousStatusProc_ = nullptr;
};
