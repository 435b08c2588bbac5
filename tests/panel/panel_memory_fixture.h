// The panel of the memory-failure sweeps: open, with a token (stored and in
// its box) and one ready job listed, every box recorded outside the counted
// allocations (the offer to open a scene answered No), and the folder picker
// answering with a folder of the test.
#pragma once

#include "alloc_failure.h"
#include "panel/token_store.h"
#include "panel_fixture.h"
#include "zip_archive.h"

#include <commctrl.h>

#include <filesystem>
#include <string>
#include <vector>

const wchar_t kToken[] = L"test-token";
const char kJobs[] = "[{\"job_type\":\"blender2max\",\"job_id\":\"j1\",\"job_name\":\"Kitchen\",\"status\":\"ready\","
                     "\"created_at\":\"2025-03-01T14:22:05Z\"}]";

class PanelMemoryTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        dest = folder / L"out";
        std::filesystem::create_directories(dest);
        destText = dest.wstring();
        scene = (dest / L"Kitchen" / L"Kitchen.max").wstring();
        archive = ziparchive::WriteZip({{"Kitchen/", ""}, {"Kitchen/Kitchen.max", "scene"}});
        service.SetJobsJson(kJobs);
        service.SetArchive("j1", archive);
        // The picked path is copied out as the system's picker's would be.
        SetPickFolderFn([this](HWND, const std::wstring&, const std::wstring&, std::wstring& picked) {
            picked = destText;
            return true;
        });
        SetMessageBoxFn([this](HWND, const std::wstring& text, const std::wstring& caption, UINT flags) {
            const allocfail::Pause systemBox;  // a real box takes none of the plug-in's memory
            boxes.push_back({text, caption, flags});
            return (flags & MB_YESNO) ? IDNO : IDOK;
        });
        ASSERT_EQ(WriteApiToken(settings, kToken), TokenSave::Saved);
        ASSERT_NE(Open(), nullptr);
        ASSERT_TRUE(WaitForJobs()) << "the refresh at the start";
        ASSERT_EQ(TextOf(IDC_JOBS_HINT), L"Select a ready job and press Download (or double-click)")
            << "the job to download";
        boxes.clear();
    }

    static void Drain()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    void SelectJob()
    {
        LVITEMW item = {};
        item.stateMask = LVIS_SELECTED;
        item.state = LVIS_SELECTED;
        SendMessageW(Item(IDC_JOB_LIST), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
    }

    std::vector<std::wstring> BoxTexts() const
    {
        std::vector<std::wstring> texts;
        for (const RecordedBox& box : boxes)
            texts.push_back(box.text);
        return texts;
    }

    std::wstring SavedLine() const { return L"Saved: " + scene; }
    std::wstring Offer() const
    {
        return L"Saved:\n" + scene +
               L"\n\nOpen it now? The current scene will be closed (you will be asked to save changes).";
    }

    std::filesystem::path dest;
    std::wstring destText;
    std::wstring scene;
    std::string archive;
};
