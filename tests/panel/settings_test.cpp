// The settings file, the protected token, and the small text helpers.
#include "panel/banner.h"
#include "panel/busy.h"
#include "panel/dialog_text.h"
#include "panel/token_store.h"
#include "panel_fixture.h"

namespace {

// Each case starts from a reset host, so folders from an earlier case never leak in. The expected
// path is the host's folder for kSettingsDirId joined to the file name with one backslash:
// "C:\cfg\" is not doubled. An empty folder, no folder, or a host that does not answer gives the
// bare file name.
TEST(SettingsPath, HostFolderAndFileName)
{
    const struct {
        bool hostAnswers;
        const wchar_t* dir;  // null: the host has no folder of that id
        const wchar_t* path;
    } cases[] = {
        {true, L"C:\\cfg", L"C:\\cfg\\Trivellum.ini"},
        {true, L"C:\\cfg\\", L"C:\\cfg\\Trivellum.ini"},
        {true, L"", L"Trivellum.ini"},
        {true, nullptr, L"Trivellum.ini"},
        {false, L"C:\\cfg", L"Trivellum.ini"},
    };
    for (const auto& c : cases) {
        hostsim::Reset();
        hostsim::Core().available = c.hostAnswers;
        if (c.dir)
            hostsim::Core().dirs.push_back({kSettingsDirId, c.dir});
        // A folder under the neighbouring id is always present. In the case with no folder, a
        // lookup of the wrong id would give "C:\other\Trivellum.ini" and fail.
        hostsim::Core().dirs.push_back({kSettingsDirId + 1, L"C:\\other"});
        EXPECT_EQ(GetSettingsPath(), c.path) << (c.dir ? c.dir : L"(none)") << " host " << c.hostAnswers;
    }
    // The last case leaves the host unavailable, so it is reset again for the tests that follow.
    hostsim::Reset();
}

TEST(Trim, CutsBlanksTabsAndLineBreaksAtBothEnds)
{
    const struct {
        const wchar_t* text;
        const wchar_t* trimmed;
    } cases[] = {
        {L"abc", L"abc"}, {L" \t\r\nab c\r\n\t ", L"ab c"}, {L" \t\r\n", L""},
        {L"", L""},       {L"\vabc\f", L"\vabc\f"},  // only the four blanks are cut
    };
    // The brackets in the message show any blanks left at either end of the text.
    for (const auto& c : cases)
        EXPECT_EQ(Trim(c.text), c.trimmed) << "[" << c.text << "]";
}

// The cut lies between 143 and 144 dpi. A dpi of 0 also gets the small picture, 2001.
TEST(BannerResource, LargePictureAbove143Dpi)
{
    const struct {
        UINT dpi;
        int id;
    } cases[] = {{0, 2001}, {96, 2001}, {120, 2001}, {143, 2001}, {144, 2002}, {192, 2002}};
    for (const auto& c : cases)
        EXPECT_EQ(BannerResourceForDpi(c.dpi), c.id) << "dpi " << c.dpi;
}

TEST(BannerResource, NothingToLoadGivesFalse)
{
    // A bitmap static control with no parent, only as somewhere to load the picture.
    HWND control = CreateWindowExW(0, L"STATIC", L"", SS_BITMAP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(LoadBannerImage(nullptr, IDR_BANNER_SMALL, GetModuleHandleW(nullptr))) << "no control";
    EXPECT_FALSE(LoadBannerImage(control, IDR_BANNER_SMALL, nullptr)) << "no instance";
    // 2999 is an id that this module holds no resource for.
    EXPECT_FALSE(LoadBannerImage(control, 2999, GetModuleHandleW(nullptr))) << "no such resource";
    DestroyWindow(control);
}

TEST(Busy, OneHolderAtATime)
{
    EXPECT_FALSE(PanelBusy()) << "free at start";
    {
        BusyScope outer(BusyWork::SceneLoad);
        EXPECT_TRUE(outer.Acquired()) << "first holder";
        // The second scope is refused. Scopes end in reverse order, so this one ends first, and
        // its end must not free the panel held by outer.
        BusyScope inner(BusyWork::Export);
        EXPECT_FALSE(inner.Acquired()) << "second holder while the first runs";
        EXPECT_TRUE(PanelBusy()) << "busy while held";
        EXPECT_EQ(PanelBusyWith(), BusyWork::SceneLoad) << "the refused holder does not replace the first";
    }
    EXPECT_FALSE(PanelBusy()) << "released with the first holder";
}

class SettingsFileTest : public PanelTest {};

// A stored empty value counts as missing, just like an absent key or an absent file.
TEST_F(SettingsFileTest, EmptyOrMissingValuesGiveTheDefault)
{
    Setting(L"present", L"value");
    Setting(L"empty", L"");
    EXPECT_EQ(IniRead(settings, kSettingsSection, L"present", L"dflt"), L"value") << "stored value";
    EXPECT_EQ(IniRead(settings, kSettingsSection, L"empty", L"dflt"), L"dflt") << "empty value";
    EXPECT_EQ(IniRead(settings, kSettingsSection, L"absent", L"dflt"), L"dflt") << "missing key";
    // The ".none" suffix names a file that does not exist.
    EXPECT_EQ(IniRead(settings + L".none", kSettingsSection, L"present", L"dflt"), L"dflt") << "missing file";
    IniWrite(settings, kSettingsSection, L"written", L"a b");
    EXPECT_EQ(Stored(L"written"), L"a b") << "written";
}

// Users' files hold the settings under these names: a renamed key would lose them.
TEST_F(SettingsFileTest, KeysAsUsersFilesHoldThem)
{
    const struct {
        const wchar_t* key;
        const char* name;
    } keys[] = {
        {kKeyApiToken, "apiToken"},
        {kKeyExchangeFolder, "exchangeFolder"},
        {kKeyExportDisplacement, "exportDisplacement"},
        {kKeyBlenderTarget, "blenderTarget"},
        {kKeyB2mFolder, "b2mFolder"},
    };
    // The whole file is compared byte for byte as narrow text. The header and each key=v line end
    // in CRLF, in the order they were written.
    std::string expected = "[Settings]\r\n";
    for (const auto& k : keys) {
        IniWrite(settings, kSettingsSection, k.key, L"v");
        expected += std::string(k.name) + "=v\r\n";
    }
    EXPECT_EQ(FileBytes(settings), expected) << "the file as written";
}

TEST_F(SettingsFileTest, TokenIsStoredProtectedAndAClearOneIsStillRead)
{
    // A value written straight into the file, without the prefix, comes back unchanged.
    Setting(kKeyApiToken, L"legacy-clear-token");
    EXPECT_EQ(ReadApiToken(settings), L"legacy-clear-token") << "a token stored in clear by an earlier version";

    ASSERT_EQ(WriteApiToken(settings, L"secret-token-42"), TokenSave::Saved);
    const std::wstring stored = Stored(kKeyApiToken);
    EXPECT_EQ(stored.compare(0, 6, L"dpapi:"), 0) << stored;
    const std::string bytes = FileBytes(settings);
    EXPECT_EQ(bytes.find("legacy-clear-token"), std::string::npos) << "clear token replaced";
    // The token is searched for in the raw file bytes as well as in the wide value. It must not
    // appear in clear in either.
    EXPECT_EQ(bytes.find("secret-token-42"), std::string::npos) << "no clear text (ANSI)";
    EXPECT_EQ(stored.find(L"secret-token-42"), std::wstring::npos) << "no clear text";
    EXPECT_EQ(ReadApiToken(settings), L"secret-token-42") << "round trip";

    // An empty token is saved as an empty value, with no "dpapi:" prefix.
    ASSERT_EQ(WriteApiToken(settings, L""), TokenSave::Saved);
    EXPECT_EQ(Stored(kKeyApiToken), L"") << "an empty token is stored empty";
    EXPECT_EQ(ReadApiToken(settings), L"") << "empty read back";
}

TEST_F(SettingsFileTest, ProtectedValueThatCannotBeOpenedGivesNoToken)
{
    // Each value has the prefix but cannot be opened. The read then gives an empty token, not the
    // stored text.
    const wchar_t* damaged[] = {L"dpapi:", L"dpapi:zz", L"dpapi:abc", L"dpapi:00112233445566778899"};
    for (const wchar_t* value : damaged) {
        Setting(kKeyApiToken, value);
        EXPECT_EQ(ReadApiToken(settings), L"") << value;
    }
}

TEST_F(SettingsFileTest, DialogTextIsCutTo2047Characters)
{
    // An edit control with id 77, a child of the fixture's owner window.
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 100, 20, owner,
                                reinterpret_cast<HMENU>(77), nullptr, nullptr);
    // The limit is raised so that all 3000 characters reach the control. Any cut seen then comes
    // from GetDlgText.
    SendMessageW(edit, EM_SETLIMITTEXT, 5000, 0);
    const std::wstring longText(3000, L'x');
    SetWindowTextW(edit, longText.c_str());
    EXPECT_EQ(GetDlgText(owner, 77), longText.substr(0, 2047)) << "long text";
    SetWindowTextW(edit, L" a b ");
    EXPECT_EQ(GetDlgText(owner, 77), L" a b ") << "short text, untrimmed";
    // Id 78 names no control, so the result is empty.
    EXPECT_EQ(GetDlgText(owner, 78), L"") << "no such control";
    DestroyWindow(edit);
}

}  // namespace
