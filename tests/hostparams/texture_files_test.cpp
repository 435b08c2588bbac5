/*
 * Tests texture file helpers: FileNameFromPath, ResolveTexturePath's order of trying the path as
 * given, the scene folder and then the host's file resolver, GetTexmapFileName for bitmap maps and
 * for maps with a file name parameter, and IsTextureFileMissing, which builds on both. The fixture
 * creates a temporary tree with a scene folder, a tex subfolder and an unrelated folder, and moves
 * the current folder into an empty one; TearDown restores it and deletes the tree. SaveSceneAs
 * sets hostsim's current scene path, which is where the scene folder is taken from.
 */
#include "hostparams/texture_files.h"

#include <hostsim/file_resolution.h>
#include <hostsim/hostsim.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace zv;

namespace {

namespace fs = std::filesystem;
using hostsim::Block;

// A scene folder with texture files, and an empty current folder so relative
// paths never exist where the process happens to run.
class TextureFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostsim::Reset();
        // The process id in the name keeps concurrent test processes apart; remove_all clears
        // anything left by an earlier run.
        root = fs::temp_directory_path() / (L"zv_texfiles_" + std::to_wstring(GetCurrentProcessId()));
        fs::remove_all(root);
        fs::create_directories(root / L"scene" / L"tex");
        fs::create_directories(root / L"cwd");
        fs::create_directories(root / L"elsewhere");
        Touch(root / L"scene" / L"tex" / L"wood.png");
        Touch(root / L"scene" / L"stone.png");
        Touch(root / L"elsewhere" / L"found.png");
        // The previous current folder is kept so TearDown can return to it before deleting the
        // tree that contains the current one.
        previousCwd = fs::current_path();
        fs::current_path(root / L"cwd");
    }
    void TearDown() override
    {
        fs::current_path(previousCwd);
        fs::remove_all(root);
    }
    // The temporary stream is closed at the end of the statement, so the file exists as soon as
    // Touch returns.
    static void Touch(const fs::path& file) { std::ofstream(file) << "x"; }
    std::wstring Path(const wchar_t* relative) const { return (root / relative).wstring(); }
    void SaveSceneAs(const std::wstring& path) { hostsim::Core().curFilePath = path; }

    fs::path root, previousCwd;
};

TEST_F(TextureFiles, FileNamePartOfAPath)
{
    const struct {
        const wchar_t* path;
        const wchar_t* name;
    } cases[] = {
        {L"C:\\maps\\wood.png", L"wood.png"},
        {L"C:/maps/sub/wood.png", L"wood.png"},
        {L"C:\\maps/wood.png", L"wood.png"},
        {L"wood.png", L"wood.png"},
        {L"C:\\maps\\", L""},
        {L"", L""},
    };
    // Both separators, and a mix of them, end the directory part; a path ending in a separator has
    // an empty file name.
    for (const auto& c : cases)
        EXPECT_EQ(FileNameFromPath(c.path), c.name) << c.path;
}

TEST_F(TextureFiles, ExistingPathsStayAsGiven)
{
    SaveSceneAs(Path(L"scene\\scene.max"));
    EXPECT_EQ(ResolveTexturePath(Path(L"scene\\stone.png")), Path(L"scene\\stone.png"));
    // No resolver call is made for any path that already exists.
    EXPECT_EQ(ResolveTexturePath(Path(L"elsewhere")), Path(L"elsewhere"));  // a folder counts as existing
    EXPECT_TRUE(hostsim::ResolveCalls().empty());
}

TEST_F(TextureFiles, SceneFolderIsTriedBeforeTheHostResolver)
{
    const std::wstring gone = L"Q:\\gone\\stone.png";
    // The host resolver would answer this relative path with a file that exists, so the scene
    // folder must be tried first for it to win.
    hostsim::OnResolve(L"tex\\wood.png", 1, Path(L"elsewhere\\found.png"));

    SaveSceneAs(Path(L"scene\\scene.max"));
    EXPECT_EQ(ResolveTexturePath(L"tex\\wood.png"), Path(L"scene\\tex\\wood.png"));
    // An absolute path that does not exist is tried as its file name in the scene folder:
    // Q:\gone\stone.png gives scene\stone.png.
    EXPECT_EQ(ResolveTexturePath(gone), Path(L"scene\\stone.png"));
    EXPECT_TRUE(hostsim::ResolveCalls().empty());

    // Both candidates exist: the path as given, below the scene folder, comes first.
    Touch(root / L"scene" / L"wood.png");
    EXPECT_EQ(ResolveTexturePath(L"tex\\wood.png"), Path(L"scene\\tex\\wood.png")) << "path as given wins";
    fs::remove(root / L"scene" / L"wood.png");

    SaveSceneAs((root / L"scene").generic_wstring() + L"/scene.max");  // forward slashes
    // The scene folder keeps its forward slashes and the relative path is appended as given, hence
    // the mixed separators in the expected text.
    EXPECT_EQ(ResolveTexturePath(L"tex\\wood.png"), (root / L"scene").generic_wstring() + L"/tex\\wood.png");

    // An empty scene path and a bare file name both give no scene folder, so the host resolver is
    // asked; for gone it finds nothing and the path comes back unchanged.
    for (const wchar_t* unsaved : {L"", L"scene.max"}) {
        SaveSceneAs(unsaved);
        EXPECT_EQ(ResolveTexturePath(L"tex\\wood.png"), Path(L"elsewhere\\found.png")) << unsaved;
        EXPECT_EQ(ResolveTexturePath(gone), gone) << unsaved;
    }
    ASSERT_FALSE(hostsim::ResolveCalls().empty());
    for (const hostsim::ResolveCall& call : hostsim::ResolveCalls()) {
        // Every call asks for asset type 1 without a forced search.
        EXPECT_EQ(call.assetType, 1);
        EXPECT_FALSE(call.forceSearch);
    }
}

TEST_F(TextureFiles, ResolverAnswersAreUsedOnlyWhenTheyExist)
{
    hostsim::OnResolve(L"a.png", 1, Path(L"elsewhere\\nothing.png"));
    hostsim::OnResolve(L"b.png", 3, Path(L"elsewhere\\found.png"));  // another asset kind
    // The resolver's answer names a file that does not exist, so the path comes back unchanged.
    EXPECT_EQ(ResolveTexturePath(L"a.png"), L"a.png");
    // An answer registered for asset type 3 is not used for texture lookups, which ask for type 1.
    EXPECT_EQ(ResolveTexturePath(L"b.png"), L"b.png");

    hostsim::OnResolve(L"c.png", 1, Path(L"elsewhere\\found.png"));
    // With no file resolver the path stays as given, though an existing answer was registered.
    hostsim::SetFileResolverAvailable(false);
    EXPECT_EQ(ResolveTexturePath(L"c.png"), L"c.png");
}

TEST_F(TextureFiles, EmptyOrFolderLikePathsNeverResolveToTheSceneFolder)
{
    SaveSceneAs(Path(L"scene\\scene.max"));
    EXPECT_EQ(ResolveTexturePath(L""), L"");
    // A path ending in a separator has an empty file name, so it is never joined to the scene
    // folder.
    EXPECT_EQ(ResolveTexturePath(L"Q:\\gone\\"), L"Q:\\gone\\");
}

TEST_F(TextureFiles, FileNameOfBitmapAndFileParameterMaps)
{
    BitmapTex* bitmap = hostsim::Make<BitmapTex>();
    // Blanks, tabs and line ends around the map name are trimmed; a null name gives an empty text.
    hostsim::SetMapName(bitmap, L" \tC:\\maps\\wood.png\r\n");
    EXPECT_EQ(GetTexmapFileName(bitmap), L"C:\\maps\\wood.png");
    hostsim::SetMapName(bitmap, nullptr);
    EXPECT_EQ(GetTexmapFileName(bitmap), L"");

    const struct {
        const char* what;
        std::function<void(Texmap*)> build;
        const wchar_t* name;
    } cases[] = {
        {"filename, any case", [](Texmap* m) { Block(m).Text(L"fileName", L"  C:\\a.png \n", TYPE_FILENAME); },
         L"C:\\a.png"},
        {"blanks only", [](Texmap* m) { Block(m).Text(L"filename", L" \t\r\n"); }, L""},
        {"HDRI map name", [](Texmap* m) { Block(m).Text(L"HDRIMapName", L"sky.hdr"); }, L"sky.hdr"},
        {"filename of another type", [](Texmap* m) { Block(m).Int(L"filename", 3).Text(L"HDRIMapName", L"sky.hdr"); },
         L"sky.hdr"},
        {"empty filename does not fall back",
         [](Texmap* m) { Block(m).Text(L"filename", L"").Text(L"HDRIMapName", L"sky.hdr"); }, L""},
        {"blank filename does not fall back",
         [](Texmap* m) { Block(m).Text(L"HDRIMapName", L"sky.hdr").Text(L"filename", L" \n"); }, L""},
        {"filename before HDRI map name",
         [](Texmap* m) { Block(m).Text(L"HDRIMapName", L"sky.hdr").Text(L"filename", L"a.png"); }, L"a.png"},
        {"no file parameter", [](Texmap* m) { Block(m).Text(L"name", L"a.png"); }, L""},
    };
    // The file name parameter is matched in any case and used before HDRIMapName wherever it is
    // defined; an empty or blank one wins without falling back, and one that is not text is
    // skipped.
    for (const auto& c : cases) {
        Texmap* map = hostsim::MakeClass<Texmap>(L"CoronaBitmap");
        c.build(map);
        EXPECT_EQ(GetTexmapFileName(map), c.name) << c.what;
    }
    EXPECT_EQ(GetTexmapFileName(nullptr), L"");
}

TEST_F(TextureFiles, MissingOnlyWhenANamedFileIsFoundNowhere)
{
    SaveSceneAs(Path(L"scene\\scene.max"));
    BitmapTex* bitmap = hostsim::Make<BitmapTex>();
    const struct {
        std::wstring file;
        bool missing;
    } cases[] = {
        {Path(L"scene\\stone.png"), false}, {L"tex\\wood.png", false}, {L"Q:\\gone\\stone.png", false},
        {L"Q:\\gone\\marble.png", true},    {L"   ", false},           {L"", false},
    };
    // A file counts as missing only when the name is not blank and neither the path as given nor
    // the scene folder finds it; tex\wood.png and Q:\gone\stone.png are both found in the scene
    // folder.
    for (const auto& c : cases) {
        hostsim::SetMapName(bitmap, c.file.c_str());
        EXPECT_EQ(IsTextureFileMissing(bitmap), c.missing) << c.file;
    }
    EXPECT_FALSE(IsTextureFileMissing(nullptr));
}

}  // namespace
