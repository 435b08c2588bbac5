#include "scene/unique_object_names.h"

#include "scene/restore_each.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace zv {

namespace {

std::wstring NodeName(INode* node)
{
    const MCHAR* name = node->GetName();
    return name ? std::wstring(name) : std::wstring();
}

// "_" and the number, zero-padded to at least three digits.
std::wstring Suffix(int number)
{
    std::wstring digits = std::to_wstring(number);
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), L'0');
    return L"_" + digits;
}

}  // namespace

int32_t MakeObjectNamesUnique(const std::vector<INode*>& nodes, ExportLog& log)
{
    std::vector<NodeRestoreEntry> restore;
    return MakeObjectNamesUnique(nodes, log, restore);
}

int32_t MakeObjectNamesUnique(const std::vector<INode*>& nodes, ExportLog& log, std::vector<NodeRestoreEntry>& restore)
{
    std::unordered_set<std::wstring> kept;
    // Per duplicated name, the first suffix not yet tried: kept names are never
    // dropped, so every suffix below it is still taken and the search resumes
    // there instead of starting again at 1 for each further duplicate.
    std::unordered_map<std::wstring, int> nextSuffix;
    int32_t renamed = 0;
    for (INode* node : nodes) {
        const std::wstring name = NodeName(node);
        if (kept.insert(name).second)
            continue;
        int& number = nextSuffix.emplace(name, 1).first->second;
        std::wstring candidate = name + Suffix(number);
        while (kept.count(candidate))
            candidate = name + Suffix(++number);
        ++number;
        restore.push_back({Animatable::GetHandleByAnim(node), node, name});
        node->SetName(candidate.c_str());
        ++renamed;
        log.push_back(L"WARNING: Duplicate name - renamed '" + name + L"' to '" + candidate + L"' in scene");
        kept.insert(candidate);
    }
    if (renamed > 0)
        log.push_back(L"Total renamed: " + std::to_wstring(renamed) + L" object(s). Check scene before saving!");
    return renamed;
}

int32_t RestoreObjectNames(const std::vector<NodeRestoreEntry>& restore)
{
    return RestoreEach(restore, [](const NodeRestoreEntry& entry) {
        INode* node = FoundAgain(entry.handle, entry.node, BASENODE_CLASS_ID);
        if (!node)
            return false;
        node->SetName(entry.previousName.c_str());
        return true;
    });
}

}  // namespace zv
