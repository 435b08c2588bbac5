#include "materials/material_record.h"

#include "materials/mtl_node_tree.h"
#include "materials/mtl_type_names.h"

#include "hostparams/class_names.h"
#include "json/json_text.h"

namespace zv {

namespace {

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
    const std::wstring tree = sub ? BuildMtlNodeJson(sub, 3) : L"null";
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
    const std::wstring tree = BuildMtlNodeJson(material, 2);
    return L"{\n"
           L"      \"type\": \"" +
           EscapeJsonString(CanonicalTypeName(className, true)) +
           L"\",\n"
           L"      \"name\": \"" +
           EscapeJsonString(NameOf(material)) +
           L"\",\n"
           L"      \"node_tree\": " +
           tree +
           L"\n"
           L"    }";
}

}  // namespace zv
