#include "materials/gradient_ramp_script.h"

#include "hostparams/maxscript_text.h"

namespace zv {

namespace {

// Finds a texture map by name below the scene's materials; a visited list keeps
// shared materials and maps to one visit. Ends with the opening of the call,
// which the escaped name, a closing quote and ';' complete. The functions are
// global so that the search can recurse; the next run redefines them.
const wchar_t kFinder[] =
    L"global QX_findTexmapByName; global QX_findGradientRamp; "
    L"fn QX_findTexmapByName root targetName visited = ("
    L"if root == undefined or (finditem visited root) != 0 then undefined else ("
    L"append visited root; "
    L"local nm = \"\"; try (nm = root.name) catch (nm = \"\"); "
    L"if superClassOf root == textureMap and nm == targetName then root else ("
    L"local found = undefined; local n = 0; "
    L"local isMtl = (isKindOf root material) or (superClassOf root == material); "
    L"if isMtl then ("
    L"try (n = getNumSubMtls root) catch (n = 0); "
    L"for i = 1 to n while found == undefined do (local s = undefined; try (s = getSubMtl root i) catch (); "
    L"if s != undefined then found = QX_findTexmapByName s targetName visited)); "
    L"if isMtl or superClassOf root == textureMap then ("
    L"n = 0; try (n = getNumSubTexmaps root) catch (n = 0); "
    L"for i = 1 to n while found == undefined do (local s = undefined; try (s = getSubTexmap root i) catch (); "
    L"if s != undefined then found = QX_findTexmapByName s targetName visited)); "
    L"found))); "
    L"fn QX_findGradientRamp targetName = ("
    L"local visited = #(); local found = undefined; "
    L"for o in objects where o.material != undefined while found == undefined do "
    L"found = QX_findTexmapByName o.material targetName visited; "
    L"for m in sceneMaterials while found == undefined do found = QX_findTexmapByName m targetName visited; "
    L"found); "
    L"local gr = QX_findGradientRamp \"";

// The flags live in one sub-animatable of the map: the one with the most
// children that have a colour (the first of equal counts). A flag without a
// position counts as the start, every later one as the end.
const wchar_t kQuery[] = L"if gr == undefined then (\"ERROR:NOTFOUND\") else ("
                         L"local box = undefined; local boxCount = 0; "
                         L"for i = 1 to gr.numsubs do ("
                         L"local s = getSubAnim gr i; local k = 0; local n = 0; "
                         L"try (n = s.numsubs) catch (n = 0); "
                         L"for j = 1 to n do (try ((getSubAnim s j).color; k += 1) catch ()); "
                         L"if k > boxCount then (box = s; boxCount = k)); "
                         L"if box == undefined then (\"ERROR:NOCONTAINER\") else ("
                         L"local acc = \"\"; local flagNo = 0; local unplaced = 0; "
                         L"for j = 1 to box.numsubs do ("
                         L"local f = getSubAnim box j; local col = undefined; local hasColor = false; "
                         L"try (col = f.color; hasColor = true) catch (); "
                         L"if hasColor then ("
                         L"flagNo += 1; "
                         L"local pos = 0.0; local placed = false; "
                         L"try (pos = f.position; placed = true) catch (); "
                         L"if not placed then (pos = (if unplaced == 0 then 0.0 else 100.0); unplaced += 1); "
                         L"if flagNo > 1 then acc += \"|\"; "
                         L"acc += (pos as string) + \",\" + (col.x as string) + \",\" + (col.y as string) + \",\" + "
                         L"(col.z as string) + \",\" + (flagNo as string))); "
                         L"acc)))";

}  // namespace

std::wstring BuildGradientRampQuery(Animatable* map)
{
    std::wstring locator = MakeAnimByHandleLine(map, L"gr");
    if (locator.empty()) {
        // Without a handle the map is found by its name: the first texture map
        // of that name in the scene is taken.
        const bool named = map && map->SuperClassID() == TEXMAP_CLASS_ID;
        const std::wstring name = named ? static_cast<Texmap*>(map)->GetName().data() : std::wstring();
        if (name.empty())
            return std::wstring();
        locator = kFinder + EscapeMaxScriptString(name) + L"\";";
    }
    return L"(" + locator + kQuery;
}

}  // namespace zv
