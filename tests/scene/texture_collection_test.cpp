/*
 * Tests CollectTextures, which walks the scene for bitmap files and copies each one into a
 * textures folder under the job folder. The walk covers node materials, the environment map, the
 * renderer's background map and V-Ray displacement modifiers. It returns how many copies it made
 * and a list of Missing: and Not copied: lines. The fixture puts source images in two folders
 * under a per-process temp root and removes everything afterwards. Helpers build bitmap maps, maps
 * of other classes that keep their file in a fileName parameter, materials and nodes.
 */
#include "scene/texture_collection.h"

#include <hostsim/hostsim.h>
#include <hostsim/pipelines.h>
#include <hostsim/scene.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace zv;

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::wstring>;

// Source images in their own folders, and a job folder that starts empty.
class TextureCollection : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostsim::Reset();
        // The process id keeps concurrent runs apart, and remove_all clears anything left from an
        // earlier run before the folders are made.
        root = fs::temp_directory_path() / (L"zv_textures_" + std::to_wstring(GetCurrentProcessId()));
        fs::remove_all(root);
        fs::create_directories(root / L"job");
        fs::create_directories(root / L"a");
        fs::create_directories(root / L"b");
        Write(root / L"a" / L"wood.png", "wood from a");
        Write(root / L"b" / L"wood.png", "wood from b");
        Write(root / L"a" / L"stone.jpg", "stone");
    }
    void TearDown() override { fs::remove_all(root); }

    // Writes the text with no terminator, so Read gives back exactly that text.
    static void Write(const fs::path& file, const char* text) { std::ofstream(file, std::ios::binary) << text; }
    static std::string Read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::wstring Source(const wchar_t* relative) const { return (root / relative).wstring(); }
    fs::path Textures() const { return root / L"job" / L"textures"; }
    // The file names in the textures folder, sorted.
    Names Copies() const
    {
        Names names;
        // directory_iterator throws when the textures folder is missing, so each test that calls
        // Copies also checks that Collect created the folder.
        for (const auto& entry : fs::directory_iterator(Textures()))
            names.push_back(entry.path().filename().wstring());
        std::sort(names.begin(), names.end());
        return names;
    }
    TextureCollectResult Collect() { return CollectTextures((root / L"job").wstring()); }

    static Texmap* Bitmap(const std::wstring& file)
    {
        BitmapTex* map = hostsim::MakeClass<BitmapTex>(L"Bitmaptexture");
        hostsim::SetMapName(map, file.c_str());
        return map;
    }
    static Texmap* ClassMap(const wchar_t* className, const std::wstring& file)
    {
        Texmap* map = hostsim::MakeClass<Texmap>(className);
        // Maps that are not bitmaps get their file through a fileName text parameter in their
        // parameter block.
        hostsim::Block(map).Text(L"fileName", file.c_str());
        return map;
    }
    static Mtl* Material(std::vector<Texmap*> maps, std::vector<Mtl*> subs = {})
    {
        Mtl* mtl = hostsim::MakeClass<Mtl>(L"Standardmaterial");
        hostsim::SetSubTexmaps(mtl, std::move(maps));
        hostsim::SetSubMtls(mtl, std::move(subs));
        return mtl;
    }
    // ref lets a node carry a modifier stack while its world state stays a plain object of the
    // given superclass.
    static INode* Node(const wchar_t* name, SClass_ID superClass, Mtl* mtl, Object* ref = nullptr)
    {
        INode* node = hostsim::MakeNode(name);
        Object* object = hostsim::MakeObject(L"Thing", superClass);
        hostsim::SetObjectRef(node, ref ? ref : object);
        hostsim::SetWorldState(node, object);
        hostsim::SetMtl(node, mtl);
        return node;
    }
    static Modifier* VRayDisplacement(const wchar_t* className, ReferenceTarget* map)
    {
        Modifier* modifier = hostsim::MakeClass<Modifier>(className);
        // The map sits in a texmap reference parameter of the modifier's block, where the walk
        // finds displacement maps.
        hostsim::Block(modifier).Ref(L"texmap", map);
        return modifier;
    }

    fs::path root;
};

TEST_F(TextureCollection, EmptySceneStillGetsTheFolder)
{
    hostsim::SceneRoot();
    const TextureCollectResult result = Collect();
    EXPECT_TRUE(fs::is_directory(Textures())) << "textures folder";
    EXPECT_EQ(result.count, 0) << "count";
    EXPECT_EQ(result.missing, Names()) << "missing";
    EXPECT_EQ(Copies(), Names()) << "copies";
}

TEST_F(TextureCollection, WithoutTheHostNothingIsCollected)
{
    Node(L"Box", GEOMOBJECT_CLASS_ID, Material({Bitmap(Source(L"a\\stone.jpg")), Bitmap(Source(L"a\\gone.png"))}));
    // With the host's core unavailable, nothing is copied or reported, though the textures folder
    // is still made, or Copies would throw.
    hostsim::Core().available = false;
    const TextureCollectResult result = Collect();
    EXPECT_EQ(result.count, 0) << "count";
    EXPECT_EQ(result.missing, Names()) << "missing";
    EXPECT_EQ(Copies(), Names()) << "copies";
}

TEST_F(TextureCollection, EachResolvedPathIsHandledOnce)
{
    // Five references resolve to two paths: stone.jpg through a shared bitmap, a VRayBitmap and
    // the environment map, and gone.png through a bitmap and a CoronaBitmap.
    Texmap* shared = Bitmap(Source(L"a\\stone.jpg"));
    Texmap* samePath = ClassMap(L"VRayBitmap", Source(L"a\\stone.jpg"));
    Texmap* gone = Bitmap(Source(L"a\\gone.png"));
    Texmap* goneAgain = ClassMap(L"CoronaBitmap", Source(L"a\\gone.png"));
    Node(L"Box", GEOMOBJECT_CLASS_ID, Material({shared, gone}));
    // The null sub-map slot must be passed over without effect.
    Node(L"Ball", GEOMOBJECT_CLASS_ID, Material({shared, nullptr, goneAgain}));
    Node(L"Cone", GEOMOBJECT_CLASS_ID, Material({samePath}));
    hostsim::Core().environmentMap = Bitmap(Source(L"a\\stone.jpg"));

    const TextureCollectResult result = Collect();
    // Files are handled once per resolved path, so stone.jpg is copied once and the absent
    // gone.png is listed once, by file name only.
    EXPECT_EQ(result.count, 1) << "one copy of the shared file";
    EXPECT_EQ(result.missing, Names({L"Missing: gone.png"})) << "a missing file listed once";
    EXPECT_EQ(Copies(), Names({L"stone.jpg"})) << "copies";
    EXPECT_EQ(Read(Textures() / L"stone.jpg"), "stone") << "content";
}

TEST_F(TextureCollection, SameFileNameFromTwoFoldersSharesOneTarget)
{
    Node(L"First", GEOMOBJECT_CLASS_ID, Material({Bitmap(Source(L"a\\wood.png"))}));
    // The forward slash names a different source folder from a\wood.png, so both files are copied
    // to the same target name and the second copy overwrites the first.
    Node(L"Second", GEOMOBJECT_CLASS_ID, Material({Bitmap(Source(L"b/wood.png"))}));

    const TextureCollectResult result = Collect();
    EXPECT_EQ(result.count, 2) << "both counted";
    EXPECT_EQ(Copies(), Names({L"wood.png"})) << "one target";
    EXPECT_EQ(Read(Textures() / L"wood.png"), "wood from b") << "the later copy wins";
}

TEST_F(TextureCollection, WhatTheWalkReachesAndWhatItSkips)
{
    // A bitmap inside a non-bitmap map inside a sub-material; a map without a file.
    Texmap* noise = hostsim::MakeClass<Texmap>(L"Noise");
    // A file name of only spaces and a tab counts as no file: it is neither copied nor listed as
    // missing.
    hostsim::SetSubTexmaps(noise, {Bitmap(Source(L"a\\stone.jpg")), Bitmap(L"  \t")});
    Node(L"Box", GEOMOBJECT_CLASS_ID, Material({}, {nullptr, Material({noise})}));
    // A light's material is not exported, so its maps are not carried.
    Node(L"Light", LIGHT_CLASS_ID, Material({Bitmap(Source(L"a\\light.png"))}));
    // The environment map counts even when it is switched off.
    hostsim::Core().environmentMap = ClassMap(L"VRayHDRI", Source(L"a\\wood.png"));
    hostsim::Core().useEnvironmentMap = false;

    const TextureCollectResult result = Collect();
    // stone.jpg, reached through the nested Noise map, and wood.png from the switched-off
    // environment map make two; light.png is absent but not reported, since the light is skipped.
    EXPECT_EQ(result.count, 2) << "count";
    EXPECT_EQ(result.missing, Names()) << "missing";
    EXPECT_EQ(Copies(), Names({L"stone.jpg", L"wood.png"})) << "copies";
}

TEST_F(TextureCollection, VRayDisplacementMapsOnAnyNode)
{
    // The Mix map is not a bitmap itself, so the walk must descend into it to reach stone.jpg.
    Texmap* displaced = hostsim::MakeClass<Texmap>(L"Mix");
    hostsim::SetSubTexmaps(displaced, {Bitmap(Source(L"a\\stone.jpg"))});
    Mtl* notAMap = Material({Bitmap(Source(L"a\\material.png"))});
    Texmap* otherModifierMap = Bitmap(Source(L"a\\other.png"));
    // Two stacks, one over the other, on a helper with no material.
    Object* lower = hostsim::MakeDerivedObject(hostsim::MakeObject(L"Point", 0x50),
                                               {VRayDisplacement(L"VRAY_DISPLACEMENT", Bitmap(Source(L"b\\wood.png")))});
    // The upper stack's null slot is skipped, the material in the vraydisplacement modifier gives
    // nothing, and Displace is not taken as a V-Ray displacement, so neither material.png nor
    // other.png is copied or reported.
    Object* upper = hostsim::MakeDerivedObject(
        lower, {nullptr, VRayDisplacement(L"VRayDisplacementMod", displaced), VRayDisplacement(L"vraydisplacement", notAMap),
                VRayDisplacement(L"Displace", otherModifierMap)});
    // The helper has no material, so only its modifier stacks, the lower one included, can supply
    // maps.
    Node(L"Helper", 0x50, nullptr, upper);

    const TextureCollectResult result = Collect();
    EXPECT_EQ(result.count, 2) << "count";
    EXPECT_EQ(result.missing, Names()) << "missing";
    EXPECT_EQ(Copies(), Names({L"stone.jpg", L"wood.png"})) << "copies";
}

TEST_F(TextureCollection, TheRenderersBackgroundMapIsCarriedWhenTheRendererHasOne)
{
    Texmap* background = ClassMap(L"CoronaBitmap", Source(L"a\\stone.jpg"));
    // 4242 is the handle the renderer script's answers use to name this map.
    hostsim::SetHandle(background, 4242);
    hostsim::SceneRoot();
    const struct {
        const char* label;
        const wchar_t* answer;
        Names copies;
    } cases[] = {
        {"background map", L"1|0.5,0.5,0.5|4242", {L"stone.jpg"}},
        {"no background source", L"|0.5,0.5,0.5|4242", {}},
        {"no map", L"1|0.5,0.5,0.5|", {}},
    };
    // Each answer is split on |: the map is carried only when the first field is present and the
    // last field holds the map's handle.
    for (const auto& c : cases) {
        // The textures folder is emptied between cases, so each case's copies are seen on their
        // own.
        fs::remove_all(Textures());
        // Any script containing bg_texmap is answered with this case's text.
        hostsim::OnScript(hostsim::Match::Contains, L"bg_texmap", hostsim::ScriptAnswer::Str(c.answer));
        const TextureCollectResult result = Collect();
        EXPECT_EQ(Copies(), c.copies) << c.label;
        EXPECT_EQ(result.count, static_cast<int32_t>(c.copies.size())) << c.label;
    }
}

TEST_F(TextureCollection, AFailedCopyIsReportedAndNotCounted)
{
    // A folder where the copy should go, and a source that is a folder.
    fs::create_directories(Textures() / L"stone.jpg");
    fs::create_directories(root / L"a" / L"folder.png");
    Node(L"Box", GEOMOBJECT_CLASS_ID,
         Material({Bitmap(Source(L"a\\stone.jpg")), Bitmap(Source(L"a\\folder.png")), Bitmap(Source(L"a\\wood.png"))}));

    // stone.jpg cannot be written over a folder and folder.png is a folder, so both are listed as
    // Not copied in the material's order, and only wood.png counts.
    const TextureCollectResult result = Collect();
    EXPECT_EQ(result.count, 1) << "count";
    EXPECT_EQ(result.missing, Names({L"Not copied: stone.jpg", L"Not copied: folder.png"})) << "missing";
    EXPECT_EQ(Read(Textures() / L"wood.png"), "wood from a") << "the good copy";
}

} // namespace
