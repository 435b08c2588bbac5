/*
 * Tests two IES helpers against the simulated host. EmbedIesJson resolves a light's IES path
 * parameter and reads the file. It appends ies_file, then either ies_data or ies_error, to a JSON
 * member list and logs one line. ResolveSceneFilePath searches the path as given, then the saved
 * scene's folder, then the host's asset resolver. The fixture builds a per-process temp tree and
 * moves the current directory into an empty folder for each test, restoring it afterwards.
 */
#include "scene/ies_embedding.h"

#include <hostsim/file_resolution.h>
#include <hostsim/hostsim.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace zv;

namespace {

namespace fs = std::filesystem;
using hostsim::Block;
using MaxSDK::AssetManagement::kBitmapAsset;
using MaxSDK::AssetManagement::kPhotometricAsset;

// A saved scene in root\scene, and an empty current folder so relative paths
// never exist where the process happens to run.
class IesEmbedding : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostsim::Reset();
        root = fs::temp_directory_path() / (L"zv_ies_" + std::to_wstring(GetCurrentProcessId()));
        fs::remove_all(root);
        fs::create_directories(root / L"scene" / L"ies");
        fs::create_directories(root / L"cwd");
        // A directory with an IES file name, for the cases where an existing path must still be
        // rejected because it is not a regular file.
        fs::create_directories(root / L"lights" / L"folder.ies");
        // Saved before the change because the current directory is process-wide; without the
        // restore in TearDown, later tests would run inside a deleted folder.
        previousCwd = fs::current_path();
        fs::current_path(root / L"cwd");
    }
    void TearDown() override
    {
        fs::current_path(previousCwd);
        fs::remove_all(root);
    }
    std::wstring Path(const wchar_t* relative) const { return (root / relative).wstring(); }
    std::wstring Write(const wchar_t* relative, const std::string& bytes) const
    {
        // Binary mode keeps bytes such as CR LF and a byte-order mark exactly as given; the
        // temporary stream is flushed and closed before the path is returned.
        std::ofstream(root / relative, std::ios::binary) << bytes;
        return Path(relative);
    }
    static std::wstring Doubled(const std::wstring& path)
    {
        std::wstring out;
        // Each backslash becomes two, so C:\a.ies turns into C:\\a.ies, the escaped form expected
        // inside the ies_file member.
        for (wchar_t c : path)
            out += c == L'\\' ? std::wstring(L"\\\\") : std::wstring(1, c);
        return out;
    }
    static LightObject* Light(const wchar_t* path)
    {
        LightObject* light = hostsim::MakeClass<LightObject>(L"PhotometricLight");
        // The path goes into a filename-typed parameter named webfile, the name each test then
        // passes to EmbedIesJson.
        Block(light).Int(L"intensity", 1500).Text(L"webfile", path, TYPE_FILENAME);
        return light;
    }

    fs::path root, previousCwd;
};

TEST_F(IesEmbedding, TheFileTextOrWhyItIsMissingGoesIntoTheRecord)
{
    // The fallback case decodes 0xB0 in the ANSI code page, which must be Western European here.
    ASSERT_EQ(GetACP(), 1252u) << "the ANSI case below needs code page 1252";
    // 1,048,576 characters is the largest file embedded: exactly that size is kept and logged as
    // 1048576 chars, while one byte more is reported as file unreadable, like the empty file.
    const std::string limit(1048576, 'A');
    struct Case {
        const char* what;
        std::string bytes;
        const wchar_t* data;  // the ies_data value, or null when the file is unreadable
        const wchar_t* length;
    };
    const Case cases[] = {
        {"empty file", "", nullptr, nullptr},
        {"exactly 1 MiB", limit, nullptr, L"1048576"},
        {"one byte over 1 MiB", limit + "A", nullptr, nullptr},
        {"UTF-8", "IESNA:LM-63\r\n[LAMP] 5\xC2\xB0\n", L"IESNA:LM-63\\r\\n[LAMP] 5\u00B0\\n", L"23"},
        {"UTF-8 with a byte-order mark: the mark is left out",
         "\xEF\xBB\xBF"
         "IESNA:LM-63\r\n[LAMP] 5\xC2\xB0\n",
         L"IESNA:LM-63\\r\\n[LAMP] 5\u00B0\\n", L"23"},
        {"not UTF-8: read in the ANSI code page", "TILT=NONE\n5\xB0", L"TILT=NONE\\n5\u00B0", L"12"},
    };
    for (const Case& c : cases) {
        hostsim::Reset();
        const std::wstring path = Write(L"lights\\lamp.ies", c.bytes);
        JsonMemberList members{L"\"on\":true"};
        ExportLog log{L"earlier line"};
        EmbedIesJson(members, Light(path.c_str()), L"webfile", log, L"Lamp \"A\"");

        const std::wstring file = L"\"ies_file\":\"" + Doubled(path) + L"\"";
        // A row is embedded exactly when it gives a length. The length counts decoded characters
        // before JSON escaping: IESNA:LM-63 (11) + CR LF (2) + [LAMP] 5 (8) + the degree sign (1)
        // + LF (1) = 23. A skipped byte-order mark adds nothing.
        const bool embedded = c.length != nullptr;
        // Only the 1 MiB row is embedded with null data; its expected text is the limit string
        // widened character by character.
        const std::wstring data = c.data ? c.data : std::wstring(limit.begin(), limit.end());
        // New members follow the existing on member, ies_file first, so earlier list content must
        // be kept in place.
        const JsonMemberList expectedMembers{L"\"on\":true", file,
                                             embedded ? L"\"ies_data\":\"" + data + L"\""
                                                      : std::wstring(L"\"ies_error\":\"file unreadable\"")};
        EXPECT_TRUE(members == expectedMembers) << c.what << ": members";
        // The earlier log line must survive too; the light's name, quotes included, is copied into
        // the message without escaping.
        const ExportLog expectedLog{L"earlier line",
                                    embedded ? L"  IES embedded for Lamp \"A\": " + path + L" (" + c.length + L" chars)"
                                             : L"  IES UNREADABLE for Lamp \"A\": " + path};
        EXPECT_EQ(log, expectedLog) << c.what << ": log";
    }
}

TEST_F(IesEmbedding, AFileFoundNowhereIsReportedWithThePathAsRead)
{
    struct Case {
        const char* what;
        std::wstring path;
        std::wstring escaped;
    };
    // A missing path and a folder both give file not found, and the log and ies_file report the
    // path exactly as the parameter held it.
    const Case cases[] = {
        {"missing file", L"C:\\nowhere\\lamp.ies", L"C:\\\\nowhere\\\\lamp.ies"},
        {"a folder is no IES file", Path(L"lights\\folder.ies"), Doubled(Path(L"lights\\folder.ies"))},
    };
    for (const Case& c : cases) {
        hostsim::Reset();
        JsonMemberList members;
        ExportLog log;
        EmbedIesJson(members, Light(c.path.c_str()), L"webfile", log, L"Lamp");
        EXPECT_EQ(members,
                  (JsonMemberList{L"\"ies_file\":\"" + c.escaped + L"\"", L"\"ies_error\":\"file not found\""}))
            << c.what;
        EXPECT_EQ(log, ExportLog{L"  IES NOT FOUND for Lamp: " + c.path}) << c.what;
    }
}

TEST_F(IesEmbedding, ALightWithoutAnIesPathGetsNothing)
{
    struct Case {
        const char* what;
        std::function<void(LightObject*)> build;
    };
    // None of these gives a usable text path: an empty string, a null, a parameter under another
    // name, and an integer under the right name. So nothing is written, logged or looked up with
    // the host.
    const Case cases[] = {
        {"empty path", [](LightObject* l) { Block(l).Text(L"webfile", L"", TYPE_FILENAME); }},
        {"null path", [](LightObject* l) { Block(l).Text(L"webfile", nullptr, TYPE_FILENAME); }},
        {"no such parameter", [](LightObject* l) { Block(l).Text(L"iesFile", L"C:\\a.ies"); }},
        {"not a text", [](LightObject* l) { Block(l).Int(L"webfile", 1); }},
    };
    for (const Case& c : cases) {
        hostsim::Reset();
        LightObject* light = hostsim::MakeClass<LightObject>(L"PhotometricLight");
        c.build(light);
        JsonMemberList members;
        ExportLog log;
        EmbedIesJson(members, light, L"webfile", log, L"Lamp");
        EXPECT_TRUE(members.empty()) << c.what;
        EXPECT_TRUE(log.empty()) << c.what;
        EXPECT_TRUE(hostsim::ResolveCalls().empty()) << c.what << ": nothing is looked up";
    }
}

TEST_F(IesEmbedding, FilesAreLookedForAsGivenBesideTheSceneThenByTheHost)
{
    struct Case {
        const char* what;
        std::function<void()> setup;
        std::wstring path;
        std::wstring expected;
        std::vector<int> hostKinds;  // the asset kinds the host was asked for, in order
    };
    // A saved scene whose folder, root\scene, is searched for relative paths and bare file names.
    const std::wstring saved = Path(L"scene\\room.max");
    // The order tested is the path as given, then the path joined to the scene folder, then its
    // file name alone in the scene folder. Only after that is the host asked, for a photometric
    // asset first and then a bitmap. A host answer that is missing or a directory is passed over.
    // With no resolver, or an empty path, there is no host call and the result is empty. The
    // forward-slash row shows the scene folder joined with a backslash, leaving mixed separators.
    const Case cases[] = {
        {"as given",
         [&]() { hostsim::Core().curFilePath = saved; },
         Path(L"scene\\ies\\a.ies"),
         Path(L"scene\\ies\\a.ies"),
         {}},
        {"relative to the scene folder",
         [&]() { hostsim::Core().curFilePath = saved; },
         L"ies\\a.ies",
         Path(L"scene\\ies\\a.ies"),
         {}},
        {"another machine's path, file name beside the scene",
         [&]() { hostsim::Core().curFilePath = saved; },
         L"D:\\studio\\lights\\b.ies",
         Path(L"scene\\b.ies"),
         {}},
        {"scene folder with forward slashes",
         [&]() { hostsim::Core().curFilePath = root.wstring() + L"/scene/room.max"; },
         L"ies\\a.ies",
         root.wstring() + L"/scene/ies\\a.ies",
         {}},
        {"unsaved scene: the host's photometric answer",
         [&]() { hostsim::OnResolve(L"x.ies", kPhotometricAsset, Path(L"lights\\x.ies")); },
         L"x.ies",
         Path(L"lights\\x.ies"),
         {kPhotometricAsset}},
        {"photometric answer missing: the bitmap answer",
         [&]() {
             hostsim::OnResolve(L"x.ies", kPhotometricAsset, Path(L"lights\\gone.ies"));
             hostsim::OnResolve(L"x.ies", kBitmapAsset, Path(L"lights\\x.ies"));
         },
         L"x.ies",
         Path(L"lights\\x.ies"),
         {kPhotometricAsset, kBitmapAsset}},
        {"a folder the host answers is skipped",
         [&]() { hostsim::OnResolve(L"folder.ies", kPhotometricAsset, Path(L"lights\\folder.ies")); },
         L"folder.ies",
         L"",
         {kPhotometricAsset, kBitmapAsset}},
        {"scene path without a folder: only the host is asked",
         [&]() { hostsim::Core().curFilePath = L"room.max"; },
         L"b.ies",
         L"",
         {kPhotometricAsset, kBitmapAsset}},
        {"no file resolution", [&]() { hostsim::SetFileResolverAvailable(false); }, L"x.ies", L"", {}},
        {"empty path", [&]() { hostsim::Core().curFilePath = saved; }, L"", L"", {}},
    };
    for (const Case& c : cases) {
        hostsim::Reset();
        // gone.ies is never written, so the photometric answer in that row points at nothing and
        // the bitmap answer must be used.
        Write(L"scene\\ies\\a.ies", "a");
        Write(L"scene\\b.ies", "b");
        Write(L"lights\\x.ies", "x");
        c.setup();
        EXPECT_EQ(ResolveSceneFilePath(c.path), c.expected) << c.what;
        std::vector<int> kinds;
        for (const hostsim::ResolveCall& call : hostsim::ResolveCalls())
            kinds.push_back(call.assetType);
        EXPECT_EQ(kinds, c.hostKinds) << c.what << ": host lookups";
    }
}

}  // namespace
