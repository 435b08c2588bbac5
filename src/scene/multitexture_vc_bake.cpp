/*
 * For each geometry node in the scene, finds the first multi-map in its material tree and bakes
 * that map's choice into vertex colours. BakeMultiTextureVC walks the nodes. FindMultiTexmap
 * searches depth first, through sub-maps before sub-materials. BakeNode reads the map's settings
 * and picks a bake mode, and face material id takes precedence over mesh element. Each decision
 * and result goes to the host's log without a dialog, and the return value counts the nodes whose
 * bake succeeded.
 */
#include "scene/multitexture_vc_bake.h"

#include "hostparams/class_names.h"
#include "hostparams/param_access.h"
#include "scene/mesh_vc_bake.h"
#include "scene/scene_nodes.h"

#include <algorithm>
#include <string>

namespace zv {

namespace {

const wchar_t kTitle[] = L"Zentrova";

// One host log entry: no dialog, the format filled in by the host.
template <class... A> void Log(DWORD type, const wchar_t* format, A... args)
{
    Interface* core = GetCOREInterface();
    // Without a core interface or a log system, the entry is dropped silently.
    if (LogSys* log = core ? core->Log() : nullptr)
        log->LogEntry(type, NO_DIALOG, kTitle, format, args...);
}

bool ReadsTrue(Animatable* map, const wchar_t* name)
{
    const ParamValue value = GetParamValueByName(map, name);
    return value.kind == ParamValueKind::Bool && value.boolValue;
}

// What one object's map asks for.
struct MapChoice {
    int32_t itemCount = 0;
    std::vector<bool> activeFlags;
    int32_t activeCount = 0;
    bool elementMode = false;
    bool faceIdMode = false;
};

MapChoice ReadCoronaMultiMap(Texmap* map, const std::wstring& nodeName)
{
    MapChoice choice;
    const ParamValue items = GetParamValueByName(map, L"items");
    // A missing or non-Int items parameter gives a count of 0. That makes activeCount 0, so the
    // node is skipped.
    choice.itemCount = items.kind == ParamValueKind::Int ? items.intValue : 0;
    // Items past the table's end have no entry and count as active, so only
    // the entries there are read, however many items the map claims.
    const int32_t listed = std::min(choice.itemCount, GetTabParamCount(map, L"texmapsOn"));
    for (int32_t i = 0; i < listed; ++i) {
        const ParamValue on = GetTabParamValueByName(map, L"texmapsOn", i);
        // Only an entry that reads as false switches its item off.
        choice.activeFlags.push_back(!(on.kind == ParamValueKind::Bool && !on.boolValue));
    }
    choice.activeCount = CountActiveItems(choice.itemCount, choice.activeFlags);
    choice.elementMode = ReadsTrue(map, L"randomizeMeshElement");
    choice.faceIdMode = ReadsTrue(map, L"randomizeMaterialId");
    const std::wstring line =
        L"[Zentrova VC] " + nodeName + L" (CoronaMultiMap): items=" + std::to_wstring(choice.itemCount) +
        L" activeCount=" + std::to_wstring(choice.activeCount) + L" randomizeMeshElement=" +
        (choice.elementMode ? L"true" : L"false") + L" randomizeMaterialId=" + (choice.faceIdMode ? L"true" : L"false");
    Log(SYSLOG_INFO, L"%s", line.c_str());
    return choice;
}

// Here only entries that read true count as active, and mesh element mode is always asked for.
// itemCount and activeFlags stay empty, because face id mode is never set for this kind.
MapChoice ReadMultiTexture(Texmap* map)
{
    MapChoice choice;
    const int n = map->NumSubTexmaps();
    for (int i = 0; i < n; ++i) {
        const ParamValue on = GetTabParamValueByName(map, L"submap_on", i);
        if (on.kind == ParamValueKind::Bool && on.boolValue)
            ++choice.activeCount;
    }
    choice.elementMode = true;
    return choice;
}

// Bakes one node; true when a bake reported "OK".
bool BakeNode(INode* node, Texmap* map, bool isCoronaMultiMap, TimeValue t)
{
    const MCHAR* rawName = node->GetName();
    const std::wstring nodeName = rawName ? rawName : L"";
    // The name is copied so that a null host name becomes an empty string before it reaches a %s
    // format.
    const wchar_t* name = nodeName.c_str();
    const wchar_t* cls = isCoronaMultiMap ? L"CoronaMultiMap" : L"MultiTexture";
    const MapChoice choice = isCoronaMultiMap ? ReadCoronaMultiMap(map, nodeName) : ReadMultiTexture(map);
    if (choice.activeCount == 0) {
        Log(SYSLOG_WARN, L"[Zentrova VC] %s (%s): SKIPPED \u2014 activeCount is 0", name, cls);
        return false;
    }
    // Face id mode is checked first, so with both flags on only the face bake runs, and a warning
    // says so.
    if (choice.faceIdMode) {
        if (choice.elementMode)
            Log(SYSLOG_WARN,
                L"[Zentrova VC] %s (%s): both randomizeMeshElement AND randomizeMaterialId are on \u2014 baking Face "
                L"Material Id only (exact selection takes priority; Mesh Element in this combination is not baked, "
                L"map channel 0 conflict)",
                name, cls);
        const bool ok = BakeFaceMaterialIdVC(node, map, choice.itemCount, choice.activeFlags, t);
        Log(ok ? SYSLOG_INFO : SYSLOG_WARN, L"[Zentrova VC] %s (%s): Face Material Id bake %s (itemCount=%d)", name,
            cls, ok ? L"OK" : L"FAILED", choice.itemCount);
        return ok;
    }
    if (choice.elementMode) {
        const bool ok = BakeMeshElementVC(node, map, choice.activeCount, t);
        Log(ok ? SYSLOG_INFO : SYSLOG_WARN, L"[Zentrova VC] %s (%s): bake %s (activeCount=%d)", name, cls,
            ok ? L"OK" : L"FAILED", choice.activeCount);
        return ok;
    }
    Log(SYSLOG_INFO,
        L"[Zentrova VC] %s (%s): SKIPPED baking \u2014 Mesh Element not requested (Instance-only, driven in Blender)",
        name, cls);
    // When neither mode is asked for, nothing is baked and the node is not counted.
    return false;
}

}  // namespace

Texmap* FindMultiTexmap(MtlBase* x, std::vector<MtlBase*>& visited, bool& isCoronaMultiMap)
{
    // The visited list stops a shared or cyclic map or material from being walked twice. Each
    // node's search uses its own list.
    if (!x || std::find(visited.begin(), visited.end(), x) != visited.end())
        return nullptr;
    visited.push_back(x);
    const SClass_ID superClass = x->SuperClassID();
    if (superClass == TEXMAP_CLASS_ID) {
        const std::wstring className = GetClassNameString(x);
        // The match is made by class name. The flag is set only on a match, so it stays false when
        // nothing is found.
        if (className == L"MultiTexture" || className == L"CoronaMultiMap") {
            isCoronaMultiMap = className == L"CoronaMultiMap";
            return static_cast<Texmap*>(x);
        }
    }
    // Sub-maps are searched before sub-materials, so a multi-map on the material itself wins over
    // one inside a sub-material.
    for (int i = 0; i < x->NumSubTexmaps(); ++i)
        if (Texmap* hit = FindMultiTexmap(x->GetSubTexmap(i), visited, isCoronaMultiMap))
            return hit;
    // Only materials have sub-materials, so a map with no match ends its branch here.
    if (superClass != MATERIAL_CLASS_ID)
        return nullptr;
    Mtl* mtl = static_cast<Mtl*>(x);
    for (int i = 0; i < mtl->NumSubMtls(); ++i)
        if (Texmap* hit = FindMultiTexmap(mtl->GetSubMtl(i), visited, isCoronaMultiMap))
            return hit;
    return nullptr;
}

int32_t BakeMultiTextureVC()
{
    Interface* core = GetCOREInterface();
    if (!core)
        return 0;
    // The current time: Export && Send holds it at 0 only later, for the FBX.
    const TimeValue t = CurrentSceneTime();
    std::vector<INode*> nodes;
    CollectSceneNodes(core->GetRootNode(), nodes);
    int32_t baked = 0;
    for (INode* node : nodes) {
        if (!node)
            continue;
        Object* object = node->EvalWorldState(t).obj;
        Mtl* mtl = node->GetMtl();
        // Nodes whose evaluated object is not geometry, or that have no material, are never
        // searched.
        if (!object || object->SuperClassID() != GEOMOBJECT_CLASS_ID || !mtl)
            continue;
        std::vector<MtlBase*> visited;
        bool isCoronaMultiMap = false;
        Texmap* map = FindMultiTexmap(mtl, visited, isCoronaMultiMap);
        // A node counts only when BakeNode reports a successful bake; skipped and failed nodes do
        // not count.
        if (map && BakeNode(node, map, isCoronaMultiMap, t))
            ++baked;
    }
    return baked;
}

}  // namespace zv
