/*
 * Maps a host class name to the "type" text the package uses, and reads the own name of a material
 * or texture map. CanonicalTypeName trims leading non-alphanumerics, settles Composite by whether
 * the owner is a material, then looks the trimmed name up in a rename table, and otherwise keeps
 * it as it is.
 */
#include "materials/mtl_type_names.h"
#include "json/text_utils.h"

#include <cwctype>

namespace zv {

namespace {

struct TypeRename {
    const wchar_t* className;
    const wchar_t* type;
};

// First match wins. Composite is decided before this table, by the material flag.
const TypeRename kTypeRenames[] = {
    {L"Bitmap", L"Bitmaptexture"},
    {L"Falloff", L"falloff"},
    {L"Color Correction", L"Color_Correction"},
    {L"RGB Multiply", L"RGB_Multiply"},
    {L"Standard (Legacy)", L"Standardmaterial"},
    {L"Shell Material", L"Shell_Material"},
    {L"Material Switcher", L"Material_Switcher"},
    {L"XRef Material", L"XRef_Material"},
    {L"Material Output Selector", L"Material_Output_Selector"},
    {L"Map to Material Conversion", L"Map_to_Material_Conversion"},
    {L"Double Sided", L"DoubleSided"},
    {L"Top/Bottom", L"TopBottom"},
    {L"Top Bottom", L"TopBottom"},
    {L"Output", L"output"},
};

}  // namespace

std::wstring CanonicalTypeName(const std::wstring& className, bool isMaterial)
{
    // Only the front is trimmed: "~Bitmap" becomes "Bitmap" and then "Bitmaptexture"; a name with
    // no alphanumeric character at all comes back empty, since an empty name matches no entry.
    size_t start = 0;
    while (start < className.size() && !std::iswalnum(className[start]))
        ++start;
    const std::wstring name = className.substr(start);
    if (EqualsNoCase(name, L"Composite"))
        return isMaterial ? L"compositematerial" : L"CompositeTexturemap";
    for (const TypeRename& rename : kTypeRenames)
        if (EqualsNoCase(name, rename.className))
            return rename.type;
    return name;
}

std::wstring GetMtlBaseName(Animatable* object)
{
    if (!object)
        return std::wstring();
    // In the SDK only these two superclasses are MtlBase, which is what makes the static_cast
    // below valid; any other object gets an empty name.
    const SClass_ID superClass = object->SuperClassID();
    if (superClass != MATERIAL_CLASS_ID && superClass != TEXMAP_CLASS_ID)
        return std::wstring();
    return static_cast<MtlBase*>(object)->GetName().data();
}

}  // namespace zv
