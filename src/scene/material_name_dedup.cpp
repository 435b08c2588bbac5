#include "scene/material_name_dedup.h"

#include "scene/package_geometry.h"
#include "scene/restore_each.h"
#include "scene/safe_names.h"

#include <unordered_map>
#include <unordered_set>

namespace zv {

namespace {

struct MtlNameGroup {
    std::wstring key;
    std::vector<Mtl*> members;
};

struct Grouping {
    std::unordered_set<Mtl*> visited;
    std::vector<MtlNameGroup> groups;                   // in the order their keys were first met
    std::unordered_map<std::wstring, size_t> groupAt;  // key -> position in groups

    // Materials with an empty name are left alone, and so is everything below them.
    void Collect(Mtl* mtl)
    {
        if (!mtl || !visited.insert(mtl).second)
            return;
        const std::wstring name = mtl->GetName().data();
        if (name.empty())
            return;
        const std::wstring key = SafeMaterialName(name);
        const auto at = groupAt.emplace(key, groups.size());
        if (at.second)
            groups.push_back(MtlNameGroup{key, {}});
        groups[at.first->second].members.push_back(mtl);
        const int count = mtl->NumSubMtls();
        for (int i = 0; i < count; ++i)
            Collect(mtl->GetSubMtl(i));
    }
};

std::wstring Numbered(const std::wstring& key, int number)
{
    // At least two digits: _01 ... _09, _10, ..., _100.
    return key + (number < 10 ? L"_0" : L"_") + std::to_wstring(number);
}

void Rename(Mtl* mtl, const std::wstring& name, std::vector<MtlRestoreEntry>& entries)
{
    entries.push_back({Animatable::GetHandleByAnim(mtl), mtl, mtl->GetName().data()});
    mtl->SetName(MSTR(name));
}

} // namespace

void DeduplicateMaterialNames(std::vector<MtlRestoreEntry>& entries)
{
    Interface* ip = GetCOREInterface();
    if (!ip)
        return;
    const std::vector<INode*> nodes = CollectPackageGeometryNodes(ip->GetTime());
    Grouping grouping;
    // Sized once for a material per object: growing step by step would rehash
    // and copy the tables again and again on a large scene.
    grouping.visited.reserve(nodes.size());
    grouping.groupAt.reserve(nodes.size());
    grouping.groups.reserve(nodes.size());
    entries.reserve(entries.size() + nodes.size());
    for (INode* node : nodes)
        grouping.Collect(node->GetMtl());

    // A lone member ends up with its key, which no other group has. Numbered
    // names step over those keys and over each other, so that a renamed "Wood_01"
    // never meets a material already called "Wood_01".
    // Only inserted into and looked up: a hashed set keeps the step linear.
    // Each collected material adds at most one name, so one reserve does.
    std::unordered_set<std::wstring> taken;
    taken.reserve(grouping.visited.size());
    for (const MtlNameGroup& group : grouping.groups)
        if (group.members.size() == 1)
            taken.insert(group.key);

    for (const MtlNameGroup& group : grouping.groups) {
        if (group.members.size() == 1) {
            Mtl* mtl = group.members.front();
            const std::wstring name = mtl->GetName().data();
            if (SafeMaterialName(name) != name)
                Rename(mtl, group.key, entries);
            continue;
        }
        int number = 0;
        for (Mtl* mtl : group.members) {
            std::wstring name;
            do
                name = Numbered(group.key, ++number);
            while (!taken.insert(name).second);
            Rename(mtl, name, entries);
        }
    }
}

std::vector<MtlRestoreEntry> DeduplicateMaterialNames()
{
    std::vector<MtlRestoreEntry> entries;
    try {
        DeduplicateMaterialNames(entries);
    } catch (...) {
        RestoreMaterialNames(entries);
        throw;
    }
    return entries;
}

int32_t RestoreMaterialNames(const std::vector<MtlRestoreEntry>& entries)
{
    return RestoreEach(entries, [](const MtlRestoreEntry& entry) {
        Mtl* mtl = FoundAgain(entry.handle, entry.mtl, MATERIAL_CLASS_ID);
        if (!mtl)
            return false;
        mtl->SetName(MSTR(entry.previousName));
        return true;
    });
}

} // namespace zv
