/*
 * Reads script properties of a texture map with one generated MAXScript snippet. A locator binds
 * the map to `mp`, by its anim handle when a handle line can be made, otherwise by a name search.
 * A query then reads each property into one comma-joined answer, and that answer is split back
 * into one text per requested name.
 */
#include "hostparams/texmap_props_probe.h"

#include "hostparams/maxscript_run.h"
#include "hostparams/maxscript_text.h"
#include "json/text_utils.h"

namespace zv {

// The search starts from the materials of scene objects and then the scene materials. It goes
// depth first through sub-materials and sub-texmaps and returns the first texture map whose name
// matches. The visited list stops a map reached twice, or a cycle, from being walked again.
const wchar_t kTexmapPropsFinder[] =
    L"global QX_findTexByNameP; global QX_findMapP; "
    L"fn QX_findTexByNameP root targetName visited = ("
    L"if root == undefined or (finditem visited root) != 0 then undefined else ("
    L"append visited root; "
    L"local nm = \"\"; try (nm = root.name) catch (nm = \"\"); "
    L"if superClassOf root == textureMap and nm == targetName then root else ("
    L"local found = undefined; "
    L"local n = 0; try (n = getNumSubMtls root) catch (n = 0); "
    L"for i = 1 to n while found == undefined do (local s = undefined; try (s = getSubMtl root i) catch (); "
    L"if s != undefined then found = QX_findTexByNameP s targetName visited); "
    L"n = 0; try (n = getNumSubTexmaps root) catch (n = 0); "
    L"for i = 1 to n while found == undefined do (local s = undefined; try (s = getSubTexmap root i) catch (); "
    L"if s != undefined then found = QX_findTexByNameP s targetName visited); "
    L"found))); "
    L"fn QX_findMapP targetName = ("
    L"local visited = #(); local found = undefined; "
    L"for o in objects where o.material != undefined while found == undefined do "
    L"found = QX_findTexByNameP o.material targetName visited; "
    L"for m in sceneMaterials while found == undefined do found = QX_findTexByNameP m targetName visited; "
    L"found); "
    L"local mp = QX_findMapP \"";

std::wstring BuildTexmapPropsQuery(const std::vector<std::wstring>& propertyNames)
{
    std::wstring query = L"if mp == undefined then (\"ERROR:NOTFOUND\") else (    local acc = \"\";";
    for (size_t i = 0; i < propertyNames.size(); ++i) {
        const std::wstring v = L"v" + std::to_wstring(i);
        if (i > 0)
            query += L"    acc += \",\";";
        // Each property has its own local (v0, v1, and so on), so a failed read leaves it
        // undefined and puts an empty text in that slot.
        query += L"    local " + v + L" = undefined;";
        query += L"    try ( " + v + L" = mp." + propertyNames[i] + L" ) catch();";
        query += L"    acc += (if " + v + L" == undefined then \"\" else (" + v + L" as string));";
    }
    query += L"    acc))";
    return query;
}

std::vector<std::wstring> ReadTexmapPropsViaMaxScript(Animatable* map, const std::vector<std::wstring>& propertyNames)
{
    std::vector<std::wstring> values;
    if (!map || propertyNames.empty() || map->SuperClassID() != TEXMAP_CLASS_ID)
        return values;

    std::wstring locator = MakeAnimByHandleLine(map, L"mp");
    // Without a handle line the map must be found by name, so an unnamed map cannot be read.
    if (locator.empty()) {
        const MSTR name = static_cast<Texmap*>(map)->GetName();
        if (name.Length() == 0)
            return values;
        locator = kTexmapPropsFinder + EscapeMaxScriptString(name.data()) + L"\";";
    }
    // The leading parenthesis opens a block that the query's final "acc))" closes, together with
    // its else branch.
    const std::wstring snippet = L"(" + locator + BuildTexmapPropsQuery(propertyNames);
    const std::wstring answer = RunMaxScriptForString(snippet.c_str());
    if (StartsWith(answer, L"ERROR:"))
        return values;

    // A value whose own text holds a comma splits too; the cut below keeps the count.
    size_t start = 0;
    for (;;) {
        const size_t comma = answer.find(L',', start);
        values.push_back(answer.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start));
        if (comma == std::wstring::npos)
            break;
        start = comma + 1;
    }
    // For three names, the answer "a,b" gives two texts and an empty third is added; "a,b,c,d"
    // loses its fourth.
    values.resize(propertyNames.size());
    return values;
}

}  // namespace zv
