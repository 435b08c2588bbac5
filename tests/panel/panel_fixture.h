// A panel opened in the test process: its own settings folder, GDI+, a
// stand-in service on loopback, an owner window for the host's main window,
// and every message box recorded (and answered OK) instead of shown.
#pragma once

#include "fake_service.h"
#include "hostsim/hostsim.h"
#include "panel/modal_seams.h"
#include "panel/panel_window.h"
#include "panel/settings_file.h"
#include "resources/resource_ids.h"
#include "service/service_address_testing.h"
#include "test_bounds.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

using namespace zv;

struct RecordedBox {
    std::wstring text;
    std::wstring caption;
    UINT flags;
};

class PanelTest : public ::testing::Test {
public:
    static std::string FileBytes(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

protected:
    void SetUp() override
    {
        hostsim::Reset();
        folder = std::filesystem::temp_directory_path() /
                 (L"zv_panel_" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(++counter_));
        std::filesystem::create_directories(folder);
        hostsim::Core().dirs.push_back({kSettingsDirId, folder.wstring()});
        settings = (folder / L"Trivellum.ini").wstring();

        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&gdiplus_, &input, nullptr);
        ASSERT_TRUE(service.Start());
        SetServiceBaseUrlForTesting(service.BaseUrl());

        owner =
            CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        hostsim::Core().mainWindow = owner;
        SetMessageBoxFn([this](HWND, const std::wstring& text, const std::wstring& caption, UINT flags) {
            boxes.push_back({text, caption, flags});
            return IDOK;
        });
    }

    void TearDown() override
    {
        WaitForWorkers();
        ClosePanel();
        SetMessageBoxFn(nullptr);
        SetPickFolderFn(nullptr);
        SetOpenWebAddressFn(nullptr);
        DestroyWindow(owner);
        service.Stop();
        Gdiplus::GdiplusShutdown(gdiplus_);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void Setting(const wchar_t* key, const wchar_t* value)
    {
        WritePrivateProfileStringW(kSettingsSection, key, value, settings.c_str());
    }

    std::wstring Stored(const wchar_t* key)
    {
        wchar_t buffer[4096] = {};
        GetPrivateProfileStringW(kSettingsSection, key, L"<missing>", buffer, 4096, settings.c_str());
        return buffer;
    }

    HWND Open()
    {
        OpenPanel(GetModuleHandleW(nullptr), owner);
        return PanelWindow();
    }

    HWND Item(int id) { return GetDlgItem(PanelWindow(), id); }

    std::wstring TextOf(int id)
    {
        wchar_t buffer[4096] = {};
        GetDlgItemTextW(PanelWindow(), id, buffer, 4096);
        return buffer;
    }

    bool Checked(int id) { return IsDlgButtonChecked(PanelWindow(), id) == BST_CHECKED; }

    void Click(int id) { SendMessageW(Item(id), BM_CLICK, 0, 0); }

    // Dispatches messages until done() holds; gives up at the wait limit so
    // that a fault fails the test instead of hanging it.
    static bool PumpUntil(const std::function<bool()>& done)
    {
        return testbounds::WaitUntil(done, [] {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        });
    }

    // Lets a worker the test left running end, here: a jobs refresh that the
    // panel's timer started on a slow machine, say. Its answer would otherwise
    // arrive in the next test, whose own refresh it blocks until then.
    void WaitForWorkers()
    {
        if (!PanelWindow())
            return;
        service.ReleaseAnswers();
        PumpUntil([this] {
            return IsWindowEnabled(Item(IDC_REFRESH_JOBS)) && IsWindowEnabled(Item(IDC_REFRESH_BALANCE)) &&
                   IsWindowEnabled(Item(IDC_DOWNLOAD_OPEN));
        });
    }

    bool WaitForBalanceAnswer()
    {
        return PumpUntil([this] { return IsWindowEnabled(Item(IDC_REFRESH_BALANCE)) != FALSE; });
    }

    bool WaitForJobs()
    {
        return PumpUntil([this] { return IsWindowEnabled(Item(IDC_REFRESH_JOBS)) != FALSE; });
    }

    std::filesystem::path folder;
    std::wstring settings;
    fakeservice::FakeService service;
    HWND owner = nullptr;
    std::vector<RecordedBox> boxes;

private:
    ULONG_PTR gdiplus_ = 0;
    static inline int counter_ = 0;
};
