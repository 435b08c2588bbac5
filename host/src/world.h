// The stand-in's process-wide state, shared by its source files.
#pragma once

#include "object_state.h"
#include "pointer_table.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace hostsim {

struct ScriptRule {
    Match match;
    std::wstring pattern;
    ScriptAnswer answer;
    ScriptCallback callback;
};

// One system unit is `scale` units of `type` (a UNITS_ code).
struct SystemUnit {
    int type = UNITS_INCHES;
    double scale = 1.0;
};

// What a mesh's calls left, kept beside the mesh (mesh.cpp).
struct MeshRecord {
    int vcFaces = 0;
    int invalidations = 0;
};

// The one owner of the objects made through Make. Everything that an
// object's destructor touches lives here too, so the objects always go first,
// in one order, whether Reset or the end of the program ends them: state kept
// elsewhere in a static of its own may be destroyed before the objects are.
struct World {
    std::vector<std::unique_ptr<Animatable>> arena;
    // Hashed: every host read looks its object up here, and benchmark scenes
    // hold tens of thousands of objects.
    PointerTable<Animatable, ObjectState> objects;
    PointerTable<ParamBlockDesc2, std::vector<ParamDef>> descDefs;
    // The objects and the descriptor looked up last: a writer reads a few
    // objects and their blocks many times in turn. An entry is forgotten when
    // its object or descriptor is erased.
    struct RecentObject {
        const Animatable* anim = nullptr;
        ObjectState* state = nullptr;
    };
    RecentObject recentObjects[16];
    const ParamBlockDesc2* lastDesc = nullptr;
    std::vector<ParamDef>* lastDefs = nullptr;
    std::map<AnimHandle, Animatable*> handles;
    AnimHandle nextHandle = 1000;
    struct Throws {
        int after = 0;  // calls that still pass first
        int times = 0;  // calls that throw then
    };
    std::map<std::string, Throws> throws;
    std::vector<ReadRecord> reads;
    std::vector<ParamDefRecord> paramDefReads;
    CoreState core;
    SystemUnit systemUnit;
    std::vector<ScriptRule> scriptRules;
    std::vector<ScriptCall> scriptCalls;
    int liveScriptStrings = 0;
    bool callRecordsOff = false;
    // Every live mesh, made and dropped with it.
    std::map<const Mesh*, MeshRecord> meshRecords;

    // Destroys the objects, newest first.
    void DestroyObjects();
    ~World() { DestroyObjects(); }
};

// Throws NullObject for `entryPoint` when `object` is null. Every entry point
// of the test API that takes an object asks this first: a null key would
// reach the object table, whose empty slots are null.
inline void Require(const void* object, const char* entryPoint)
{
    if (!object)
        throw NullObject(entryPoint);
}

// The state of an object given to an entry point of the test API, which
// throws NullObject for a null object before any table sees it.
inline ObjectState& StateOf(const Animatable* anim, const char* entryPoint)
{
    Require(anim, entryPoint);
    return StateOf(anim);
}

// Inline, as every host call starts here: the check that it is made already
// is then all a call costs.
inline World& TheWorld()
{
    static World world;
    return world;
}
// Where `anim` would stand among the recent objects.
World::RecentObject& RecentSlot(const Animatable* anim);
// Whether host calls are recorded for the tests to read back (SetCallRecordsOff).
inline bool RecordingCalls() { return !TheWorld().callRecordsOff; }
// Whether `part` occurs in `text`. Script snippets run to thousands of
// characters, and each run is searched for several names.
bool Contains(std::wstring_view text, std::wstring_view part);
// Whether `text` ends with `tail`, ignoring case, as the host compares file
// extensions and MAXScript's matchPattern compares names.
bool EndsWithNoCase(const std::wstring& text, const std::wstring& tail);
// Forgets the file resolver's answers and records (file_resolution.cpp).
void ResetFileResolution();
// Forgets the host log's entries (host_log.cpp).
void ResetHostLog();
// Puts the FBX exporter back as installed, with its options and records
// cleared (fbx_exporter.cpp).
void ResetFbxExporter();
// The stand-in's own script functions, tried when no test rule took the
// snippet: true when one of them ran it.
bool RunFbxScript(const std::wstring& snippet, ScriptAnswer& answer);
// Forget the scene's records (scene.cpp) and the layer manager (layers.cpp).
void ResetScene();
void ResetLayers();
// Puts the save prompt back to "go on" and forgets the loads (scene_files.cpp).
void ResetSceneFiles();
// Forgets the tri-mesh conversions (trimesh.cpp) and the spline shapes with the
// spline snippets' globals (spline_rules.cpp).
void ResetTriMesh();
void ResetSplines();
// The stand-in's script engine for the spline bake and restore snippets: true
// when it ran the snippet (spline_rules.cpp).
bool RunSplineScript(const std::wstring& snippet, ScriptAnswer& answer);

}  // namespace hostsim
