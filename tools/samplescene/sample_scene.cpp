#include "samplescene/sample_scene.h"

#include "hostsim/bitmap_images.h"
#include "hostsim/cameras.h"
#include "hostsim/hostsim.h"
#include "hostsim/layers.h"
#include "hostsim/objects.h"
#include "hostsim/pipelines.h"
#include "hostsim/scene.h"
#include "hostsim/splines.h"
#include "hostsim/trimesh.h"
#include "hostsim/units.h"

#include <max.h>

#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

namespace hostsim::samples {

namespace {

const Class_ID kMultiMaterialId(0x200, 0);
const Class_ID kBitmapId(0x240, 0);
const Class_ID kPhotometricRectangleId(0x36507D92, 0x105A1A47);

void WriteFile(const std::wstring& path, const std::string& bytes)
{
    std::ofstream(path.c_str(), std::ios::binary) << bytes;
}

template <class T> T* Named(const wchar_t* className, const wchar_t* name, Class_ID id = Class_ID())
{
    T* object = MakeClass<T>(className, id);
    object->SetName(name);
    return object;
}

// Map slots in order, each with its host slot name.
void Slots(MtlBase* owner, std::vector<std::wstring> names, std::vector<Texmap*> maps)
{
    SetSubTexmaps(owner, std::move(maps));
    SetSlotNames(owner, std::move(names));
}

// The host's Bitmap map: its file as the bitmap interface and its parameter give it.
BitmapTex* Bitmap(const wchar_t* name, const std::wstring& file)
{
    BitmapTex* map = Named<BitmapTex>(L"Bitmaptexture", name, kBitmapId);
    SetMapName(map, file.c_str());
    Block(map).Text(L"filename", file.c_str(), TYPE_FILENAME);
    return map;
}

INode* Node(const wchar_t* name, Object* object, ILayer* layer, INode* parent = nullptr)
{
    INode* node = MakeNode(name, parent);
    if (object)
        SetObjectRef(node, object);
    if (layer)
        SetNodeLayer(node, layer);
    return node;
}

// A mesh whose two triangles use the given material ids.
TriObject* TwoTriangles(MtlID first, MtlID second) { return MakeTriObject(6, {{0, 1, 2, first}, {3, 4, 5, second}}); }

}  // namespace

SampleSceneFiles BuildSampleScene(const std::wstring& folder)
{
    SampleSceneFiles files;
    files.folder = folder;
    files.sceneFile = folder + L"\\Sample.max";
    files.texture = folder + L"\\oak.png";
    files.missingTexture = folder + L"\\gone\\dents.png";
    files.ies = folder + L"\\lamp.ies";
    CreateDirectoryW(folder.c_str(), nullptr);
    WriteFile(files.texture, "\x89PNG\r\n\x1a\n sample oak texture");
    WriteFile(files.ies, "IESNA:LM-63-2002\r\n[TEST] sample lamp\r\nTILT=NONE\r\n");

    // One metre per system unit, five frames at the host's 30 per second.
    SetSystemUnit(UNITS_METERS, 1.0);
    Core().animRange = Interval(0, 4 * Core().ticksPerFrame);
    Core().curFilePath = files.sceneFile.c_str();
    Core().curFileName = L"Sample.max";

    ILayer* interior = MakeLayer({L"Interior", nullptr, false, false, true, 0x006496C8});
    ILayer* furniture = MakeLayer({L"Furniture", interior, false, true, true, 0x000000FF});

    // A multi-material over two face ids: a Corona material whose diffuse is a
    // mix of a found texture and a colour, and a V-Ray material whose bump is
    // a texture that is missing.
    BitmapTex* grain = Bitmap(L"Oak Grain", files.texture);
    GiveUVGen(grain, UVGenValues());
    LoadImage(grain, 2.2f);
    // Its output settings, as the script engine reads them: clamped, half bump.
    OnScript(Match::Contains,
             L"mp = getAnimByHandle " + std::to_wstring(Animatable::GetHandleByAnim(grain)) + L";",
             ScriptAnswer::Str(L"0,1,0,0,0,0.0,1.0,1.0,0.5"));
    Texmap* tint = Named<Texmap>(L"CoronaColor", L"Tint");
    Block(tint).Rgb(L"color", Color(1, 0.5f, 0.25f));
    Texmap* mix = Named<Texmap>(L"Mix", L"Grain Mix");
    Block(mix).Float(L"mixAmount", 25);
    Slots(mix, {L"Color 1", L"Color 2"}, {grain, tint});
    Mtl* oak = Named<Mtl>(L"CoronaMtl", L"Oak");
    Block(oak).Rgb(L"colorDiffuse", Color(0.5f, 0.25f, 0.125f)).Float(L"levelReflect", 0.5f);
    Slots(oak, {L"Diffuse"}, {mix});
    Mtl* steel = Named<Mtl>(L"VRayMtl", L"Steel");
    Block(steel).Rgb(L"Diffuse", Color(0.75f, 0.75f, 0.75f)).Float(L"reflection_glossiness", 0.875f);
    Slots(steel, {L"Bump"}, {Bitmap(L"Dents", files.missingTexture)});
    Mtl* multi = Named<Mtl>(L"Multimaterial", L"Mixed", kMultiMaterialId);
    SetSubMtls(multi, {oak, steel});

    // The first Box: a host material whose name needs a safe form, and Corona
    // displacement on its stack.
    Mtl* plaster = Named<Mtl>(L"Physical Material", L"Wall Paint");
    Block(plaster).Rgb(L"base_color", Color(0.875f, 0.875f, 0.75f)).Float(L"roughness", 0.5f);
    Modifier* displace = MakeClass<Modifier>(L"CoronaDisplacementMod");
    Block(displace).Float(L"maxDisplace", 2).Float(L"minDisplace", -1);
    TriObject* wall = TwoTriangles(0, 0);
    INode* box = Node(L"Box", MakeDerivedObject(wall, {displace}), interior);
    SetWorldState(box, wall);
    SetMtl(box, plaster);
    SetNodeTM(box, Translation(0, 4, 0));

    // The second Box moves one metre along X per frame.
    INode* movingBox = Node(L"Box", TwoTriangles(0, 1), furniture);
    SetMtl(movingBox, multi);
    SetNodeTM(movingBox, [](TimeValue t) { return Translation(static_cast<float>(t / Core().ticksPerFrame), 0, 0); });

    // A renderable spline with a Corona light material: the export meshes it.
    INode* rope = Node(L"Rope", MakeSplineShape(L"Line", 2), furniture);
    Mtl* glow = Named<Mtl>(L"CoronaLightMtl", L"Glow");
    Block(glow).Rgb(L"color", Color(1, 1, 0.5f)).Float(L"intensity", 4);
    SetMtl(rope, glow);

    // Lights: a photometric light with the IES file, and a Corona area light.
    Object* lamp = MakeObject(L"Free_Rectangle", LIGHT_CLASS_ID, kPhotometricRectangleId);
    // The IES path is relative: it is found beside the saved scene.
    Block(lamp)
        .Float(L"intensity", 1500)
        .Float(L"light_length", 0.5f)
        .Float(L"light_Width", 0.25f)
        .Text(L"webfile", L"lamp.ies", TYPE_FILENAME);
    INode* lampNode = Node(L"Lamp", lamp, interior);
    SetObjectTM(lampNode, Translation(1, 2, 3));
    OnScript(Match::Contains, L"(n.distribution)", ScriptAnswer::Int(3));
    Object* window = MakeObject(L"CoronaLight", LIGHT_CLASS_ID);
    Block(window).Bool(L"on", true).Float(L"width", 2).Float(L"height", 1);
    SetObjectTM(Node(L"Window Light", window, interior), Translation(0, -2, 2));

    // A free camera and a target camera aiming at its target.
    INode* freeCamera =
        Node(L"Cam Free", MakeCamera(L"Freecamera", [](TimeValue) { return 0.75f; }), nullptr);
    SetObjectTM(freeCamera, Translation(0, -5, 1));
    // The target camera stands at (5, 0, 1) and looks along -X at its target,
    // 5 units away; it clips manually.
    CameraObject* aiming = MakeCamera(L"Targetcamera", [](TimeValue) { return 1.0f; });
    SetCameraLens(aiming, {false, 5.0f, true, 0.5f, 200.0f});
    INode* targetCamera = Node(L"Cam Target", aiming, nullptr);
    SetObjectTM(targetCamera, Matrix3(Point3(0, 1, 0), Point3(0, 0, 1), Point3(1, 0, 0), Point3(5, 0, 1)));
    INode* cameraTarget = Node(L"Cam Target.Target", nullptr, nullptr);
    SetNodeTM(cameraTarget, Translation(0, 0, 1));
    SetTarget(targetCamera, cameraTarget);

    // The environment: a Corona sky over a blue-grey background.
    Core().background = Point3(0.25f, 0.5f, 0.75f);
    Texmap* sky = Named<Texmap>(L"CoronaSky", L"Sky");
    Block(sky).Float(L"intensityMultiplier", 1.5f);
    Core().environmentMap = sky;
    Core().useEnvironmentMap = true;

    // What the script engine answers about colour management and the renderer's displacement.
    OnScript(Match::Contains, L"colorPipelineMgr.mode", ScriptAnswer::Str(L"OCIO|ACEScg|2.2"));
    OnScript(Match::Contains, L"renderers.current.displacement_amount", ScriptAnswer::Str(L"0.5|true"));
    return files;
}

}  // namespace hostsim::samples
