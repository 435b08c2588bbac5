#include "materials/material_record.h"

#include "materials/mtl_node_tree.h"
#include "materials/mtl_tree_asks.h"
#include "materials/mtl_tree_reuse.h"
#include "materials/mtl_type_names.h"

#include "hostparams/class_names.h"
#include "json/json_text.h"

#include <algorithm>
#include <iterator>

namespace zv {

namespace {

// A material record's tree stands two levels in, a multi-material's sub-material trees three.
const int kMaterialTreeDepth = 2;
const int kSubMaterialTreeDepth = 3;

// The host's multi-material, or a class whose name says Multi (case-sensitive)
// without saying Texture.
bool IsMultiMaterial(Mtl* material, const std::wstring& className)
{
    if (material->ClassID() == Class_ID(MULTI_CLASS_ID, 0))
        return true;
    return className.find(L"Multi") != std::wstring::npos && className.find(L"Texture") == std::wstring::npos;
}

std::wstring NameOf(Mtl* material) { return material ? std::wstring(material->GetName().data()) : std::wstring(); }

// Entries keep their slot's place: ids run 1..n, an empty slot included.
std::wstring SubMaterialEntry(Mtl* sub, int slot)
{
    ResetVisitedMtlNodes();
    const std::wstring tree = sub ? BuildMtlNodeJson(sub, kSubMaterialTreeDepth) : L"null";
    return L"      {\n"
           L"        \"material_id\": " +
           std::to_wstring(slot + 1) +
           L",\n"
           L"        \"material_name\": \"" +
           EscapeJsonString(NameOf(sub)) +
           L"\",\n"
           L"        \"node_tree\": " +
           tree +
           L"\n"
           L"      }";
}

std::wstring MultiMaterialRecord(Mtl* material)
{
    std::wstring text = L"{\n"
                        L"      \"type\": \"Multimaterial\",\n"
                        L"      \"name\": \"" +
                        EscapeJsonString(NameOf(material)) +
                        L"\",\n"
                        L"      \"sub_materials\": [\n";
    const int count = material->NumSubMtls();
    for (int i = 0; i < count; ++i)
        text += SubMaterialEntry(material->GetSubMtl(i), i) + (i + 1 < count ? L",\n" : L"\n");
    return text + L"      ]\n    }";
}

}  // namespace

std::wstring BuildMaterialJson(Mtl* material)
{
    if (!material)
        return L"null";
    const std::wstring className = GetClassNameString(material);
    if (IsMultiMaterial(material, className))
        return MultiMaterialRecord(material);
    ResetVisitedMtlNodes();
    const std::wstring tree = BuildMtlNodeJson(material, kMaterialTreeDepth);
    const std::wstring type = EscapeJsonString(CanonicalTypeName(className, true));
    const std::wstring name = EscapeJsonString(NameOf(material));
    // Made at its final size: the tree is the bulk of it.
    const wchar_t head[] = L"{\n      \"type\": \"";
    const wchar_t nameKey[] = L"\",\n      \"name\": \"";
    const wchar_t treeKey[] = L"\",\n      \"node_tree\": ";
    const wchar_t tail[] = L"\n    }";
    std::wstring record;
    record.reserve(std::size(head) + type.size() + std::size(nameKey) + name.size() + std::size(treeKey) + tree.size() +
                   std::size(tail));
    record += head;
    record += type;
    record += nameKey;
    record += name;
    record += treeKey;
    record += tree;
    record += tail;
    return record;
}

void NoteMaterialRecordsToCome(const std::vector<Mtl*>& materials)
{
    // Only a saving: a host call that fails here fails again in the record
    // that makes it, which reports it; with nothing noted, every tree is kept.
    try {
        // The trees the records will ask for, as BuildMaterialJson asks for
        // them; each material's class is asked once, however many objects show it.
        std::vector<Mtl*> sorted(materials);
        std::sort(sorted.begin(), sorted.end());
        std::vector<MtlTreeRoot> asks;
        asks.reserve(materials.size());
        for (size_t i = 0; i < sorted.size();) {
            Mtl* const material = sorted[i];
            const size_t first = i;
            while (i < sorted.size() && sorted[i] == material)
                ++i;
            if (!material)
                continue;
            const bool multi = IsMultiMaterial(material, GetClassNameString(material));
            const int subs = multi ? material->NumSubMtls() : 0;
            for (size_t record = first; record < i; ++record) {
                if (!multi)
                    asks.push_back({material, kMaterialTreeDepth});
                for (int sub = 0; sub < subs; ++sub)
                    asks.push_back({material->GetSubMtl(sub), kSubMaterialTreeDepth});
            }
        }
        NoteTreesAskedOnce(asks);
    } catch (...) {
    }
}

}  // namespace zv
