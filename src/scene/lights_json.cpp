/*
 * Builds the package's lights array. Scene nodes are classified by light kind, and nodes that
 * reference the same object are grouped as instances. Each recognised light becomes a record
 * through its kind's table row, which gives the light_type text, the collector for its members and
 * the parameter naming any IES file to embed. Each exported light appends a log line, and a final
 * summary line counts the records and instance groups.
 */
#include "scene/lights_json.h"

#include "hostparams/param_access.h"
#include "scene/ies_embedding.h"
#include "scene/light_classes.h"
#include "scene/light_params.h"
#include "scene/package_records.h"
#include "scene/scene_layers.h"
#include "scene/scene_nodes.h"

#include <algorithm>
#include <vector>

namespace zv {

namespace {

using LightCollector = JsonMemberList (*)(INode*, TimeValue);

struct KindInfo {
    LightKind kind;
    const wchar_t* typeText;  // null: the standard light's own class name
    LightCollector collect;
    const wchar_t* iesParam;  // null: the kind carries no IES file
};
// Every kind except None has exactly one row, so FindKind always finds a row for the lights that
// GroupLights keeps.
const KindInfo kKinds[] = {
    {LightKind::CoronaLight, L"CoronaLight", CollectCoronaLightParams, L"iesFile"},
    {LightKind::CoronaSun, L"CoronaSun", CollectCoronaSunParams, nullptr},
    {LightKind::VRayLight, L"VRayLight", CollectVRayLightParams, nullptr},
    {LightKind::VRaySun, L"VRaySun", CollectVRaySunParams, nullptr},
    {LightKind::VRayIES, L"VRayIES", CollectVRayIesParams, L"ies_file"},
    {LightKind::Photometric, L"PhotometricLight", CollectPhotometricLightParams, L"webfile"},
    {LightKind::Standard, nullptr, CollectStandardLightParams, nullptr},
    {LightKind::VRayAmbientLight, L"VRayAmbientLight", CollectVRayAmbientLightParams, nullptr},
};

const KindInfo* FindKind(LightKind kind)
{
    for (const KindInfo& info : kKinds)
        if (info.kind == kind)
            return &info;
    return nullptr;
}

std::wstring NodeName(INode* node)
{
    const MCHAR* name = node->GetName();
    // A node with no name gives an empty string rather than a null pointer to the record and the
    // log.
    return name ? name : L"";
}

struct LightNode {
    INode* node;
    LightKind kind;
    int group;
};

// Instances share the object their nodes reference; groups count from 1 in
// the order their object is first met.
std::vector<LightNode> GroupLights(const std::vector<INode*>& nodes, TimeValue t, size_t& groupCount)
{
    std::vector<LightNode> lights;
    std::vector<Object*> objects;
    for (INode* node : nodes) {
        // Nodes of no known kind are skipped before grouping, so they never use up a group number.
        const LightKind kind = ClassifyLight(node, t);
        if (kind == LightKind::None)
            continue;
        Object* object = node->GetObjectRef();
        // The linear search keeps groups in the order they are first met. For example, nodes A, B
        // and C, where A and C reference the same object, get groups 1, 2 and 1, and the count is
        // 2.
        auto found = std::find(objects.begin(), objects.end(), object);
        if (found == objects.end())
            found = objects.insert(objects.end(), object);
        lights.push_back({node, kind, static_cast<int>(found - objects.begin()) + 1});
    }
    // The count includes groups whose lights are later skipped in CollectLightsJson because they
    // have no type text.
    groupCount = objects.size();
    return lights;
}

// An empty member list (a light the collector cannot read) writes no member
// line at all: a lone "," would break the package.
std::wstring LightRecord(const LightNode& light, const wchar_t* typeText, const JsonMemberList& members)
{
    // The node name and layer name are escaped; the type text is inserted as it is.
    std::wstring record = L"  {\n    \"light_name\": \"" + EscapeJsonString(NodeName(light.node)) +
                          L"\",\n    \"layer\": \"" + EscapeJsonString(GetNodeLayerName(light.node)) +
                          L"\",\n    \"layer_id\": " + std::to_wstring(GetNodeLayerIndex(light.node)) +
                          L",\n    \"light_type\": \"" + typeText + L"\",\n";
    if (!members.empty())
        record += L"    " + JoinJsonLines(members, L"") + L",\n";
    // instance_group is always the last member, so it takes no trailing comma.
    return record + L"    \"instance_group\": " + std::to_wstring(light.group) + L"\n  }";
}

}  // namespace

std::wstring CollectLightsJson(ExportLog& log)
{
    const TimeValue t = CurrentSceneTime();
    std::vector<INode*> nodes;
    Interface* ip = GetCOREInterface();
    CollectSceneNodes(ip ? ip->GetRootNode() : nullptr, nodes);

    size_t groupCount = 0;
    std::vector<std::wstring> records;
    for (const LightNode& light : GroupLights(nodes, t, groupCount)) {
        const KindInfo* info = FindKind(light.kind);
        // The object is evaluated here because the standard class name and the IES embedding both
        // need the evaluated object, not the referenced one.
        Object* object = light.node->EvalWorldState(t, TRUE).obj;
        // Standard lights take their type from their own class name. When that gives null, the
        // light gets no record and no log line.
        const wchar_t* typeText = info->typeText ? info->typeText : GetStandardLightClassName(object);
        if (!typeText)
            continue;
        const std::wstring name = NodeName(light.node);
        JsonMemberList members = info->collect(light.node, t);
        // The IES data is added to the collector's members before the record is built, and only
        // for kinds whose row names a parameter.
        if (info->iesParam && object)
            EmbedIesJson(members, object, info->iesParam, log, name);
        records.push_back(LightRecord(light, typeText, members));
        log.push_back(std::wstring(L"  ") + typeText + L" exported: " + name + L" (group " +
                      std::to_wstring(light.group) + L")");
    }
    log.push_back(L"Lights exported: " + std::to_wstring(records.size()) + L" (instance groups: " +
                  std::to_wstring(groupCount) + L")");
    // With no records the fragment is empty, so no lights key is written. Otherwise the fragment
    // opens with a comma so it can follow the member before it.
    if (records.empty())
        return std::wstring();
    return L",\n  \"lights\": [\n" + JoinPackageRecords(records) + L"  ]";
}

}  // namespace zv
