// The built plug-in files as the host loads them: exports, version per year,
// class identity, the utility's panel, shutdown and unloading while a worker
// waits for the service, and a picture of the panel.
#include "fake_service.h"
#include "hostsim/hostsim.h"
#include "plugin_file.h"
#include "resources/resource_ids.h"
#include "test_bounds.h"
#include "window_picture.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {

// The plug-in file of a host year, from the test's own folder.
std::wstring FileOfYear(int year) { return L"Zentrova" + std::to_wstring(year) + L".dlu"; }

class SimUtil : public IUtil {
public:
    void CloseUtility() override {}
};

HWND FindPanel(HWND owner)
{
    struct Search {
        HWND owner;
        HWND found;
        int count;
    } search = {owner, nullptr, 0};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            wchar_t className[16] = {};
            GetClassNameW(window, className, 16);
            if (GetWindow(window, GW_OWNER) == s->owner && wcscmp(className, L"#32770") == 0) {
                s->found = window;
                ++s->count;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.count == 1 ? search.found : nullptr;
}

class PluginFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostsim::Reset();
        folder = std::filesystem::temp_directory_path() / (L"zv_plugin_" + std::to_wstring(GetCurrentProcessId()));
        std::filesystem::create_directories(folder);
        hostsim::Core().dirs.push_back({26, folder.wstring()});
        owner =
            CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        hostsim::Core().mainWindow = owner;
    }
    void TearDown() override
    {
        DestroyWindow(owner);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
    HWND owner = nullptr;
};

TEST_F(PluginFileTest, EachYearsFileAnswersTheLoader)
{
    const struct {
        int year;
        ULONG version;
    } years[] = {{2022, 0x5DC03C00}, {2023, 0x61A83E00}, {2024, 0x65904000},
                 {2025, 0x69784200}, {2026, 0x6D604400}, {2027, 0x71484600}};
    for (const auto& y : years) {
        hostsim::PluginFile plugin(FileOfYear(y.year));
        ASSERT_TRUE(plugin.Complete()) << y.year << ": loads with all six exports";
        EXPECT_EQ(plugin.LibVersion(), y.version) << y.year;
        EXPECT_STREQ(plugin.LibDescription(), L"Zentrova Platform \u2014 3ds Max Plugin") << y.year;
        EXPECT_EQ(plugin.LibNumberClasses(), 1) << y.year;
        ClassDesc* desc = plugin.LibClassDesc(0);
        ASSERT_NE(desc, nullptr) << y.year;
        EXPECT_EQ(plugin.LibClassDesc(0), desc) << y.year << ": the same descriptor every time";
        EXPECT_EQ(plugin.LibClassDesc(1), nullptr) << y.year << ": index 1";
        EXPECT_EQ(plugin.LibClassDesc(-1), nullptr) << y.year << ": index -1";
        EXPECT_EQ(desc->IsPublic(), 1) << y.year;
        EXPECT_STREQ(desc->ClassName(), L"Zentrova Platform") << y.year;
        EXPECT_STREQ(desc->NonLocalizedClassName(), L"Zentrova Platform") << y.year;
        EXPECT_STREQ(desc->InternalName(), L"ZentrovaPlatform") << y.year;
        EXPECT_EQ(desc->SuperClassID(), 0x1020u) << y.year;
        EXPECT_TRUE(desc->ClassID() == Class_ID(0x7f3a1c9e, 0x4b2d6e11)) << y.year;
        EXPECT_STREQ(desc->Category(), L"Ostravel") << y.year;
        EXPECT_EQ(desc->HInstance(), plugin.module) << y.year << ": the file's own module";
        void* utility = desc->Create(FALSE);
        EXPECT_NE(utility, nullptr) << y.year;
        EXPECT_EQ(desc->Create(TRUE), utility) << y.year << ": one utility object";
        EXPECT_EQ(plugin.LibInitialize(), TRUE) << y.year;
        EXPECT_EQ(plugin.LibShutdown(), TRUE) << y.year;
        EXPECT_EQ(plugin.LibShutdown(), TRUE) << y.year << ": a second shutdown";
    }
}

TEST_F(PluginFileTest, UtilityOpensAndClosesThePanel)
{
    hostsim::PluginFile plugin(FileOfYear(2027));
    ASSERT_TRUE(plugin.Complete());
    ASSERT_EQ(plugin.LibInitialize(), TRUE);
    auto* utility = static_cast<UtilityObj*>(plugin.LibClassDesc(0)->Create(FALSE));
    SimUtil util;
    utility->EndEditParams(GetCOREInterface(), &util);  // nothing open: nothing happens

    utility->BeginEditParams(GetCOREInterface(), &util);
    HWND panel = FindPanel(owner);
    ASSERT_NE(panel, nullptr) << "one panel, owned by the host's main window";
    EXPECT_TRUE(IsWindowVisible(panel));
    utility->BeginEditParams(GetCOREInterface(), &util);
    EXPECT_EQ(FindPanel(owner), panel) << "a second begin raises the same panel";

    utility->EndEditParams(GetCOREInterface(), &util);
    utility->DeleteThis();
    EXPECT_FALSE(IsWindow(panel)) << "end-edit destroys the panel";

    EXPECT_EQ(plugin.LibClassDesc(0)->Create(FALSE), utility) << "the same object after DeleteThis";
    utility->BeginEditParams(GetCOREInterface(), &util);
    HWND again = FindPanel(owner);
    EXPECT_NE(again, nullptr) << "opens again";
    utility->EndEditParams(GetCOREInterface(), &util);
    EXPECT_EQ(plugin.LibShutdown(), TRUE);
}

// Polls until done() holds, for a bounded time, so that a fault fails the
// test instead of hanging it.
bool WaitUntil(const std::function<bool()>& done)
{
    return testbounds::WaitUntil(done, [] { Sleep(10); });
}

// A fault on any thread ends the test program at once with where it was,
// instead of leaving it to Wine's debugger.
LONG WINAPI ReportFault(EXCEPTION_POINTERS* fault)
{
    fprintf(stderr, "Fault 0x%08lX at %p on thread %lu (a worker running in an unloaded plug-in?)\n",
            static_cast<unsigned long>(fault->ExceptionRecord->ExceptionCode), fault->ExceptionRecord->ExceptionAddress,
            static_cast<unsigned long>(GetCurrentThreadId()));
    fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_CONTINUE_SEARCH;
}

// Reports faults as above while it lives.
struct FaultReport {
    FaultReport() : previous(SetUnhandledExceptionFilter(ReportFault)) {}
    ~FaultReport() { SetUnhandledExceptionFilter(previous); }
    LPTOP_LEVEL_EXCEPTION_FILTER previous;
};

// The host closes while a worker waits for a service that stalls: LibShutdown,
// then the file is unloaded. The worker keeps the plug-in's code loaded until
// it has its answer, drops its result (no panel, no results window is left)
// and then lets the code go; nothing faults. A host that loads the file again
// meanwhile gets the same code with the state it had: once the worker has
// dropped its result, that plug-in refreshes as a fresh one does.
TEST_F(PluginFileTest, UnloadingWhileAWorkerWaitsForTheServiceDoesNotFault)
{
    const wchar_t kFile[] = L"ZentrovaLoopback.dlu";
    const std::wstring settings = (folder / L"Trivellum.ini").wstring();
    const struct {
        const char* label;
        bool savedToken;      // the panel's start refreshes the jobs list with it
        int clicked;          // a button pressed once the panel is open, or 0
        int refresh;          // the button that asks again after the file is loaded again
        const char* request;  // the path both requests ask for
    } cases[] = {
        {"jobs refresh at the panel's start", true, 0, IDC_REFRESH_JOBS, "/node/api/v1/jobs"},
        {"balance check", false, IDC_REFRESH_BALANCE, IDC_REFRESH_BALANCE, "/api/balance"},
    };
    const FaultReport faultReport;
    SimUtil util;
    // Loads the file, points it at the service and opens its panel; null when that fails.
    const auto openPanel = [&](hostsim::PluginFile& plugin, const std::wstring& baseUrl) -> HWND {
        if (!plugin.Complete())
            return nullptr;
        auto setServiceUrl = reinterpret_cast<void (*)(const wchar_t*)>(
            reinterpret_cast<void*>(GetProcAddress(plugin.module, "ZvSetServiceBaseUrl")));
        if (!setServiceUrl)
            return nullptr;
        setServiceUrl(baseUrl.c_str());
        plugin.LibInitialize();
        static_cast<UtilityObj*>(plugin.LibClassDesc(0)->Create(FALSE))->BeginEditParams(GetCOREInterface(), &util);
        return FindPanel(owner);
    };
    const auto closePlugin = [&](hostsim::PluginFile& plugin) {
        static_cast<UtilityObj*>(plugin.LibClassDesc(0)->Create(FALSE))->EndEditParams(GetCOREInterface(), &util);
        return plugin.LibShutdown();
    };
    for (const auto& c : cases) {
        ASSERT_EQ(GetModuleHandleW(kFile), nullptr) << c.label << ": not loaded before";
        zv::fakeservice::FakeService service;
        ASSERT_TRUE(service.Start()) << c.label;
        service.HoldAnswers();
        WritePrivateProfileStringW(L"Settings", L"apiToken", c.savedToken ? L"test-token" : nullptr, settings.c_str());
        {
            hostsim::PluginFile plugin(kFile);
            HWND panel = openPanel(plugin, service.BaseUrl());
            ASSERT_NE(panel, nullptr) << c.label;
            if (c.clicked) {
                SetDlgItemTextW(panel, IDC_TOKEN, L"test-token");
                SendDlgItemMessageW(panel, c.clicked, BM_CLICK, 0, 0);
            }
            ASSERT_TRUE(WaitUntil([&] { return service.Requests().size() == 1; }))
                << c.label << ": the worker's request reached the service";
            EXPECT_EQ(closePlugin(plugin), TRUE) << c.label;
        }
        EXPECT_NE(GetModuleHandleW(kFile), nullptr) << c.label << ": the waiting worker keeps the code loaded";
        {
            hostsim::PluginFile again(kFile);
            service.ReleaseAnswers();
            HWND panel = openPanel(again, service.BaseUrl());
            ASSERT_NE(panel, nullptr) << c.label << ": loaded again";
            SetDlgItemTextW(panel, IDC_TOKEN, L"test-token");
            // Pressed until the earlier worker has dropped its result: while
            // it runs, a press does nothing.
            EXPECT_TRUE(WaitUntil([&] {
                if (IsWindowEnabled(GetDlgItem(panel, c.refresh)))
                    SendDlgItemMessageW(panel, c.refresh, BM_CLICK, 0, 0);
                return service.Requests().size() == 2;
            })) << c.label << ": the plug-in loaded again asks the service again";
            EXPECT_EQ(closePlugin(again), TRUE) << c.label;
        }
        EXPECT_TRUE(WaitUntil([&] { return GetModuleHandleW(kFile) == nullptr; }))
            << c.label << ": the workers let the code go once they have finished";
        service.Stop();
        const auto requests = service.Requests();
        ASSERT_EQ(requests.size(), 2u) << c.label << ": one request before the shutdown, one after loading again";
        EXPECT_EQ(requests[1].path, c.request) << c.label << ": the second request";
    }
}

// The placeholder banner's colours (src/resources/make_banners.py).
bool IsBannerColour(const Gdiplus::Color& c)
{
    return (c.GetR() == 24 && c.GetG() == 32 && c.GetB() == 48) ||
           (c.GetR() == 232 && c.GetG() == 120 && c.GetB() == 32);
}

TEST_F(PluginFileTest, PictureOfThePanelShowsTheBannerAndTheControls)
{
    ULONG_PTR gdiplus = 0;
    Gdiplus::GdiplusStartupInput input;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&gdiplus, &input, nullptr), Gdiplus::Ok);
    const std::wstring png = (folder / L"panel.png").wstring();
    RECT bannerAt = {7, 6, 0, 0};
    {
        hostsim::PluginFile plugin(FileOfYear(2027));
        ASSERT_TRUE(plugin.Complete());
        plugin.LibInitialize();
        auto* utility = static_cast<UtilityObj*>(plugin.LibClassDesc(0)->Create(FALSE));
        SimUtil util;
        utility->BeginEditParams(GetCOREInterface(), &util);
        HWND panel = FindPanel(owner);
        ASSERT_NE(panel, nullptr);
        MapDialogRect(panel, &bannerAt);
        EXPECT_TRUE(hostsim::SaveWindowPicture(panel, png)) << "saved";
        utility->EndEditParams(GetCOREInterface(), &util);
        plugin.LibShutdown();
    }
    {
        Gdiplus::Bitmap picture(png.c_str());
        ASSERT_EQ(picture.GetLastStatus(), Gdiplus::Ok) << "a PNG that decodes";
        const int width = static_cast<int>(picture.GetWidth()), height = static_cast<int>(picture.GetHeight());
        int left = width, top = height, right = -1, bottom = -1, darkBelow = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                Gdiplus::Color c;
                picture.GetPixel(x, y, &c);
                if (IsBannerColour(c)) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                } else if (y > bannerAt.top + 60 && c.GetR() < 80 && c.GetG() < 80 && c.GetB() < 80) {
                    ++darkBelow;
                }
            }
        }
        EXPECT_EQ(left, bannerAt.left) << "banner's left edge where its control is";
        EXPECT_EQ(top, bannerAt.top) << "banner's top edge where its control is";
        EXPECT_EQ(right - left + 1, 320) << "banner width";
        EXPECT_EQ(bottom - top + 1, 60) << "banner height";
        EXPECT_GT(darkBelow, 500) << "texts and frames drawn below the banner";
    }
    Gdiplus::GdiplusShutdown(gdiplus);
}

}  // namespace
