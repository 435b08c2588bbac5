/*
 * Builds the MAXScript text that reads a texture map's output settings. The map is located by its
 * anim handle when MakeAnimByHandleLine gives a line, and otherwise by a name search over the
 * scene. Either way it is bound to `mp`, and kTexmapOutputQuery then turns mp.output into the
 * comma-separated answer or an ERROR text.
 */
#include "materials/texmap_output_script.h"

#include "hostparams/maxscript_text.h"

namespace zv {

// The search is depth first. A material's sub-materials are searched before its sub-texmaps, and
// the materials of scene objects before sceneMaterials. The first texture map whose name equals
// the target wins. `visited` keeps a shared subtree from being walked twice and ends cycles, and
// each try/catch keeps a failed access from stopping the search.
const wchar_t kTexmapOutputFinder[] =
    L"global QX_findTexmapByNameOut; global QX_findMapForOutput; "
    L"fn QX_findTexmapByNameOut root targetName visited = ("
    L"if root == undefined or (finditem visited root) != 0 then undefined else ("
    L"append visited root; "
    L"local nm = \"\"; try (nm = root.name) catch (nm = \"\"); "
    L"if superClassOf root == textureMap and nm == targetName then root else ("
    L"local found = undefined; local n = 0; "
    L"local isMtl = false; try (isMtl = (isKindOf root material) or (superClassOf root == material)) catch (); "
    L"if isMtl then ("
    L"try (n = getNumSubMtls root) catch (n = 0); "
    L"for i = 1 to n while found == undefined do (local s = undefined; try (s = getSubMtl root i) catch (); "
    L"if s != undefined then found = QX_findTexmapByNameOut s targetName visited)); "
    L"if isMtl or superClassOf root == textureMap then ("
    L"n = 0; try (n = getNumSubTexmaps root) catch (n = 0); "
    L"for i = 1 to n while found == undefined do (local s = undefined; try (s = getSubTexmap root i) catch (); "
    L"if s != undefined then found = QX_findTexmapByNameOut s targetName visited)); "
    L"found))); "
    L"fn QX_findMapForOutput targetName = ("
    L"local visited = #(); local found = undefined; "
    L"for o in objects where o.material != undefined while found == undefined do "
    L"found = QX_findTexmapByNameOut o.material targetName visited; "
    L"for m in sceneMaterials while found == undefined do found = QX_findTexmapByNameOut m targetName visited; "
    L"found); "
    L"local mp = QX_findMapForOutput \"";

// Each property is read on its own, so one the output lacks keeps its default
// and the others still come through. A flag counts only when it is true itself.
const wchar_t kTexmapOutputQuery[] =
    L"if mp == undefined then (\"ERROR:NOTFOUND\") else ("
    L"local hasOut = false; try (hasOut = (mp.output != undefined)) catch (hasOut = false); "
    L"if not hasOut then (\"ERROR:NOOUTPUT\") else ("
    L"local o = mp.output; "
    L"local inv = false; try (inv = o.invert) catch (); "
    L"local clp = false; try (clp = o.clamp) catch (); "
    L"local afr = false; try (afr = o.alphaFromRGB) catch (); "
    L"local ecm = false; try (ecm = o.enableColorMap) catch (); "
    L"local urgb = false; try (urgb = o.useRGBColorMap) catch (); "
    L"local ofs = 0.0; try (ofs = o.rgb_offset) catch (); "
    L"local lvl = 1.0; try (lvl = o.RGB_Level) catch (); "
    L"local amt = 1.0; try (amt = o.output_amount) catch (); "
    L"local bmp = 1.0; try (bmp = o.Bump_Amount) catch (); "
    L"(if inv == true then \"1\" else \"0\") + \",\" + "
    L"(if clp == true then \"1\" else \"0\") + \",\" + "
    L"(if afr == true then \"1\" else \"0\") + \",\" + "
    L"(if ecm == true then \"1\" else \"0\") + \",\" + "
    L"(if urgb == true then \"1\" else \"0\") + \",\" + "
    L"(ofs as string) + \",\" + (lvl as string) + \",\" + (amt as string) + \",\" + (bmp as string))))";

std::wstring BuildTexmapOutputSnippet(Animatable* map)
{
    // The name search returns the first map with that name, so the handle line is tried first.
    std::wstring locator = MakeAnimByHandleLine(map, L"mp");
    if (locator.empty()) {
        // The static_cast relies on the caller: AppendTexmapOutputJson passes only objects whose
        // superclass is TEXMAP_CLASS_ID.
        const MSTR name = static_cast<Texmap*>(map)->GetName();
        if (name.Length() == 0)
            return std::wstring();
        // Escaping keeps a quote in the name from ending the script string early.
        locator = kTexmapOutputFinder + EscapeMaxScriptString(name.data()) + L"\";";
    }
    // The query is long and fixed: appended at its known length, once.
    const size_t queryLength = sizeof kTexmapOutputQuery / sizeof kTexmapOutputQuery[0] - 1;
    std::wstring snippet;
    snippet.reserve(1 + locator.size() + queryLength);
    // The opening parenthesis makes the whole probe one block, closed by the query's last
    // parenthesis, so its local declarations are legal and the block's value is the answer.
    snippet += L'(';
    snippet += locator;
    snippet.append(kTexmapOutputQuery, queryLength);
    return snippet;
}

}  // namespace zv
