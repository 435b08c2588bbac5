/*
 * Tests ExportSceneFbx against the simulated host. Each test resets hostsim, sets up the
 * exporter's Animation option, scripted answers or failures, and calls the export with a path in a
 * per-process temp folder. It then checks the recorded ExportCall and ScriptCall lists, the error
 * text, the exporter option and what exists on disk. The export is expected to run kDisable before
 * exporting and kRestore afterwards on success, failure and throw alike. It may also report,
 * through an optional out-flag, whether the user's option came back.
 */
#include "scene/fbx_export.h"

#include <hostsim/fbx_exporter.h>
#include <hostsim/hostsim.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

using namespace zv;

namespace fs = std::filesystem;

namespace {

// The disable snippet saves the exporter's current Animation value in a script global, or
// undefined when reading it fails, then switches the option off; each step is wrapped in try so a
// missing exporter raises no script error.
const wchar_t kDisable[] = L"global QXFbxAnimPrev = try (FBXExporterGetParam \"Animation\") catch (undefined);"
                           L"try (FBXExporterSetParam \"Animation\" false) catch ()";
// Writes the saved value back only when it is not undefined, so a failed read in kDisable never
// writes undefined into the exporter.
const wchar_t kRestore[] =
    L"if QXFbxAnimPrev != undefined do try (FBXExporterSetParam \"Animation\" QXFbxAnimPrev) catch ()";
// The message expected for every failure except a host that claimed success while nothing appeared
// at the path.
const wchar_t kFailed[] =
    L"FBX export failed (FBX exporter not available or export was rejected \u2014 is the FBX plugin installed in 3ds "
    L"Max?)";

class FbxExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostsim::Reset();
        // The process id keeps concurrent test processes from sharing or deleting each other's
        // folder, and remove_all clears anything left by an interrupted run.
        folder = fs::temp_directory_path() / (L"zv_fbx_" + std::to_wstring(GetCurrentProcessId()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / L"Scene_ABC.fbx").wstring();
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
    std::wstring path;
};

TEST_F(FbxExport, AnimationIsOffDuringTheExportAndTheUsersSettingComesBack)
{
    // Both starting values are tried, so a restore that always wrote one constant could not pass.
    const wchar_t* const settings[] = {L"true", L"false"};
    for (const wchar_t* setting : settings) {
        // Reset inside the loop so the second pass sees only its own export and script calls.
        hostsim::Reset();
        hostsim::SetFbxOption(L"Animation", setting);
        // Preset to a non-empty value so the check below proves a successful export clears the
        // error rather than leaving it alone.
        std::wstring error = L"stale";
        EXPECT_TRUE(ExportSceneFbx(path, error)) << setting;
        EXPECT_EQ(error, L"") << setting;
        ASSERT_EQ(hostsim::ExportCalls().size(), 1u) << setting;
        const hostsim::ExportCall& call = hostsim::ExportCalls()[0];
        EXPECT_EQ(call.animation, L"false") << setting;
        EXPECT_EQ(call.path, path) << setting;
        EXPECT_TRUE(call.suppressPrompts) << setting;
        EXPECT_EQ(call.options, 0u) << setting;
        EXPECT_FALSE(call.exporterGiven) << setting;
        // call.animation shows the option was false at the moment of export; after return it must
        // equal the starting value again.
        EXPECT_EQ(hostsim::FbxOption(L"Animation"), setting) << setting;

        const auto& scripts = hostsim::ScriptCalls();
        // Exactly the disable and restore snippets in that order, each run dynamically, quietly,
        // without a result and with quiet errors logged.
        ASSERT_EQ(scripts.size(), 2u) << setting;
        EXPECT_EQ(scripts[0].text, kDisable) << setting;
        EXPECT_EQ(scripts[1].text, kRestore) << setting;
        for (const hostsim::ScriptCall& script : scripts) {
            EXPECT_EQ(script.source, MAXScript::ScriptSource::Dynamic) << setting;
            EXPECT_TRUE(script.quietErrors) << setting;
            EXPECT_FALSE(script.hasResult) << setting;
            EXPECT_TRUE(script.logQuietErrors) << setting;
        }
    }
}

TEST_F(FbxExport, TheWrittenFileListsTheScenesNodesAndMaterials)
{
    INode* root = hostsim::Make<INode>();
    hostsim::Core().root = root;
    INode* box = hostsim::Make<INode>();
    INode* lid = hostsim::Make<INode>();
    hostsim::SetName(box, L"Box001");
    hostsim::SetName(lid, L"Lid \u00e9");
    hostsim::AddChild(root, box);
    hostsim::AddChild(box, lid);
    Mtl* wood = hostsim::MakeClass<Mtl>(L"Standard");
    hostsim::SetName(wood, L"Wood");
    hostsim::SetMtl(lid, wood);

    std::wstring error;
    ASSERT_TRUE(ExportSceneFbx(path, error)) << error;
    // The file written by the simulated exporter lists the scene's nodes without the root, parent
    // before child, with an empty material name for a node that has none; the accented name must
    // survive the round trip unchanged.
    const auto nodes = hostsim::ReadExportedNodes(path);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].name, L"Box001");
    EXPECT_EQ(nodes[0].material, L"");
    EXPECT_EQ(nodes[1].name, L"Lid \u00e9");
    EXPECT_EQ(nodes[1].material, L"Wood");
}

struct FailureCase {
    const char* what;
    std::function<void()> arrange;
    bool notCreated;  // the message names the path; otherwise the host refused
};

TEST_F(FbxExport, FailuresGiveTheirMessageAndStillRestoreTheOption)
{
    const FailureCase cases[] = {
        {"host reports failure", [] { hostsim::SetFbxExportMode(hostsim::FbxExportMode::Fail); }, false},
        {"no FBX exporter", [] { hostsim::SetFbxExporterInstalled(false); }, false},
        {"no core interface", [] { hostsim::Core().available = false; }, false},
        {"success claimed without a file", [] { hostsim::SetFbxExportMode(hostsim::FbxExportMode::ClaimWithoutFile); },
         true},
    };
    for (const FailureCase& c : cases) {
        hostsim::Reset();
        c.arrange();
        std::wstring error = L"stale";
        EXPECT_FALSE(ExportSceneFbx(path, error)) << c.what;
        // notCreated rows expect the longer message naming the path: ClaimWithoutFile makes the
        // host report success while nothing exists at path, so the export must look at the disk
        // itself.
        const std::wstring expected =
            c.notCreated ? L"FBX was not created:\n" + path +
                               L"\n\nPossible reasons:\n\u2022 Exchange Folder is not accessible from Windows\n"
                               L"\u2022 No write permissions\n\u2022 FBX export settings prohibit export"
                         : std::wstring(kFailed);
        EXPECT_EQ(error, expected) << c.what;
        // Reset leaves Animation at true, so every failure path, including one where no exporter
        // or core interface exists, must end with it back at true.
        EXPECT_EQ(hostsim::FbxOption(L"Animation"), L"true") << c.what;
        EXPECT_FALSE(fs::exists(path)) << c.what;
    }
}

TEST_F(FbxExport, AnExportThatThrowsLeavesTheOptionRestored)
{
    // The simulated ExportToFile throws; the exception must reach the caller, yet the restore
    // snippet still runs as the second recorded script.
    hostsim::ThrowOn("ExportToFile");
    std::wstring error;
    EXPECT_THROW(ExportSceneFbx(path, error), std::runtime_error);
    EXPECT_EQ(hostsim::FbxOption(L"Animation"), L"true");
    ASSERT_EQ(hostsim::ScriptCalls().size(), 2u);
    EXPECT_EQ(hostsim::ScriptCalls()[1].text, kRestore);
}

// Whether the user's option came back is told to the caller, on every exit;
// a restore the host could not run is tried once more.
TEST_F(FbxExport, TheCallerLearnsWhetherTheOptionCameBack)
{
    // Builds a setup step that makes the restore snippet fail the given number of times, after
    // which it runs normally. The count lives in a shared_ptr so that every copy of the handler
    // lambda decrements the same count. Returning false leaves any other snippet to the default
    // handling.
    const auto failRestore = [](int times) {
        return [times] {
            auto left = std::make_shared<int>(times);
            hostsim::OnScript([left](const std::wstring& snippet, hostsim::ScriptAnswer& answer) {
                if (snippet != kRestore || *left == 0)
                    return false;
                --*left;
                answer = hostsim::ScriptAnswer::Of(hostsim::ScriptAnswer::Failure);
                return true;
            });
        };
    };
    // restoreRuns counts recorded kRestore scripts: 1 when the first run succeeds, 2 when it fails
    // and the single retry is made. With no exporter nothing was changed, yet the restore still
    // runs once.
    const struct {
        const char* what;
        std::function<void()> arrange;
        bool throws;
        bool restored;
        int restoreRuns;
        const wchar_t* option;
    } cases[] = {
        {"restored", [] {}, false, true, 1, L"true"},
        {"the restore fails once", failRestore(1), false, true, 2, L"true"},
        {"the restore fails twice", failRestore(2), false, false, 2, L"false"},
        {"the restore throws twice, after a throwing export",
         [] {
             // Both the export and script execution are made to throw; the expected record then
             // holds no restore script, the option stays false and the flag reports false while
             // the exception still reaches the caller.
             hostsim::ThrowOn("ExportToFile");
             hostsim::ThrowOn("ExecuteMAXScriptScript", 2, 1);
         },
         true, false, 0, L"false"},
        {"no exporter: nothing was changed", [] { hostsim::SetFbxExporterInstalled(false); }, false, true, 1, L"true"},
        {"the option could not be switched off",
         [] {
             // Because the disable failed, the option never changed, so the flag is true and the
             // option stays true even though the restore is answered with failure.
             hostsim::OnScript(hostsim::Match::Exact, kDisable,
                               hostsim::ScriptAnswer::Of(hostsim::ScriptAnswer::Failure));
             hostsim::OnScript(hostsim::Match::Exact, kRestore,
                               hostsim::ScriptAnswer::Of(hostsim::ScriptAnswer::Failure));
         },
         false, true, 2, L"true"},
    };
    for (const auto& c : cases) {
        hostsim::Reset();
        c.arrange();
        std::wstring error;
        // Starts opposite to the expected value so the check fails if the export never writes the
        // flag.
        bool restored = !c.restored;
        bool threw = false;
        try {
            ExportSceneFbx(path, error, &restored);
        } catch (const std::runtime_error&) {
            threw = true;
        }
        EXPECT_EQ(threw, c.throws) << c.what;
        EXPECT_EQ(restored, c.restored) << c.what;
        int restoreRuns = 0;
        for (const hostsim::ScriptCall& call : hostsim::ScriptCalls())
            restoreRuns += call.text == kRestore ? 1 : 0;
        EXPECT_EQ(restoreRuns, c.restoreRuns) << c.what << ": restore runs recorded";
        EXPECT_EQ(hostsim::FbxOption(L"Animation"), c.option) << c.what << ": the exporter's option";
    }
}

// The simulated host claims success without writing a file; a directory already at the path
// satisfies the existence check, so the export succeeds with no error.
TEST_F(FbxExport, AFolderAtThePathCountsAsCreated)
{
    hostsim::SetFbxExportMode(hostsim::FbxExportMode::ClaimWithoutFile);
    fs::create_directories(path);
    std::wstring error;
    EXPECT_TRUE(ExportSceneFbx(path, error));
    EXPECT_EQ(error, L"");
}

}  // namespace
