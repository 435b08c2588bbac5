/*
 * Supplies fixed MAXScript texts that the caller runs in the host script engine. Each function
 * returns a string literal with static storage, which must not be freed. Paired texts share state
 * only through MAXScript globals: the FBX pair through QXFbxAnimPrev, and the spline pair through
 * QXSplineCopies, QXSplineSources and QXSplineNames. So each restore text does its work only after
 * its partner has run in the same engine. Nearly every host call sits in its own try, so one
 * failing object or property does not end the script.
 */
#include "scene/prep_scripts.h"

// Each text is one line: the pieces below join without line breaks. Inside
// MAXScript string literals a backslash is written doubled.

namespace zv {

const wchar_t* DisableFbxAnimationScript()
{
    // The old value is read before the switch-off. It stays undefined when the exporter refuses
    // the query, which makes the restore text leave the option untouched.
    return LR"(global QXFbxAnimPrev = try (FBXExporterGetParam "Animation") catch (undefined);)"
           LR"(try (FBXExporterSetParam "Animation" false) catch ())";
}

const wchar_t* RestoreFbxAnimationScript()
{
    // It does nothing unless the disable text stored a value; running it twice sets the same value
    // twice.
    return LR"(if QXFbxAnimPrev != undefined do try (FBXExporterSetParam "Animation" QXFbxAnimPrev) catch ())";
}

// V-Ray use is judged by class name: a class whose lowercased name starts with "vray" counts.
// Sub-materials are searched recursively with a visited list, so a shared or cyclic material is
// checked once. The converter script is sought first at a path from an environment variable, then
// in versioned install folders, then by scanning two program-files roots. Each scan covers the
// root and at most three folder levels below it, since depth starts at 1 and stops above 4. The
// GUI-suppressing global is set before fileIn and cleared after conversion, on failure as well.
const wchar_t* VRayToCoronaScript()
{
    // The converter script sets CoronaConverter (and CoronaProxyConverter) as
    // globals; declaring them first makes the names below refer to those.
    return LR"(global CoronaConverterSuppressGui;global CoronaProxyConverter;global CoronaConverter;)"
           LR"(fn QX_isVRayClassName cn = (local s = toLower (cn as string);)"
           LR"(s.count >= 4 and (substring s 1 4) == "vray");)"
           LR"(fn QX_materialUsesVRayRecursive m visited = ()"
           LR"(if m == undefined or (findItem visited m) > 0 then false else ()"
           LR"(append visited m;)"
           LR"(if (QX_isVRayClassName ((classOf m) as string)) then true else ()"
           LR"(local found = false;local n = 0;)"
           LR"(try (n = getNumSubMtls m) catch (n = 0);)"
           LR"(for i = 1 to n while not found do ()"
           LR"(local sm = undefined;try (sm = getSubMtl m i) catch (sm = undefined);)"
           LR"(if sm != undefined and (QX_materialUsesVRayRecursive sm visited) do found = true);)"
           LR"(found)));)"
           LR"(fn QX_scanForConverter dir depth ver = ()"
           LR"(if depth > 4 then undefined else ()"
           LR"(local f = dir + "\\Scripts\\coronaConverter.ms";)"
           LR"(if doesFileExist f then f else ()"
           LR"(local res = undefined;local subs = #();)"
           LR"(try (subs = getDirectories (dir + "\\*")) catch (subs = #());)"
           LR"(for d in subs while res == undefined do res = QX_scanForConverter (trimRight d "\\") (depth + 1) ver;)"
           LR"(res)));)"
           LR"(fn QX_findConverterScript = ()"
           LR"(local ver = "";try (ver = ((maxVersion())[8]) as string) catch ();)"
           LR"(local res = undefined;local envPath = undefined;)"
           LR"(try (envPath = systemTools.getEnvVariable "ZENTROVA_CORONA_CONVERTER") catch ();)"
           LR"(if envPath != undefined and envPath != "" and (doesFileExist envPath) do res = envPath;)"
           LR"(for base in #("C:\\Program Files\\Corona\\Corona Renderer for 3ds Max\\", )"
           LR"("C:\\Program Files\\Chaos\\Corona for 3ds Max\\", )"
           LR"("C:\\Program Files\\Chaos\\Corona\\Corona Renderer for 3ds Max\\") while res == undefined do ()"
           LR"(local f = base + ver + "\\Scripts\\coronaConverter.ms";if doesFileExist f do res = f);)"
           LR"(if res == undefined do res = QX_scanForConverter "C:\\Program Files\\Chaos" 1 ver;)"
           LR"(if res == undefined do res = QX_scanForConverter "C:\\Program Files\\Corona" 1 ver;)"
           LR"(res);)"
           LR"(()"
           LR"(local objs = #();)"
           LR"(for o in objects do ()"
           LR"(local m = undefined;try (m = o.material) catch ();)"
           LR"(if m != undefined and (QX_materialUsesVRayRecursive m #()) do append objs o);)"
           LR"(if objs.count == 0 then "NONE" else ()"
           LR"(local err = undefined;)"
           LR"(local conv = QX_findConverterScript();)"
           LR"(if conv == undefined do err = "coronaConverter.ms not found on typical install paths";)"
           LR"(if err == undefined do ()"
           LR"(CoronaConverterSuppressGui = true;)"
           LR"(try (fileIn conv) catch (err = "fileIn failed: " + ((getCurrentException()) as string)));)"
           LR"(if err == undefined and CoronaConverter == undefined do err = "CoronaConverter undefined after fileIn";)"
           LR"(if err == undefined do ()"
           LR"(try ()"
           LR"(CoronaConverter.converterSettings.silent = true;)"
           LR"(CoronaConverter.converterSettings.printInfo = false;)"
           LR"(CoronaConverter.convertNodeArray objs;)"
           LR"(CoronaConverterSuppressGui = false)"
           LR"() catch ()"
           LR"(err = "convertNodeArray failed: " + ((getCurrentException()) as string);)"
           LR"(try (CoronaConverterSuppressGui = false) catch ()));)"
           LR"(if err == undefined then ("CONVERTED:" + (objs.count as string)) else ("ERROR:" + err))))";
}

// Each ungroup pass collects the current group heads and ungroups them; the passes stop once one
// ungroups nothing. Conversions run with undo off and with redraw and editing suspended. Both are
// resumed afterwards even when some conversions failed, because each conversion has its own try.
// The script returns no status text.
const wchar_t* BakeGeometryScript()
{
    // Nested groups need one pass per level; the bound ends a pass loop in
    // which some ungroup keeps succeeding without the heads running out.
    return LR"((local pass = 0;local more = true;)"
           LR"(while more and pass < 50 do ()"
           LR"(pass += 1;)"
           LR"(local heads = for o in objects where isGroupHead o collect o;)"
           LR"(local done = 0;)"
           LR"(for h in heads do (try (ungroup h;done += 1) catch ());)"
           LR"(more = done > 0);)"
           // Listed before any change: the conversions replace objects.
           LR"(local geo = for o in objects where superClassOf o == GeometryClass collect o;)"
           LR"(try (disableSceneRedraw()) catch ();)"
           LR"(try (suspendEditing()) catch ();)"
           // The second conversion folds the XForm modifier of the reset back into the mesh.
           LR"(with undo off (for o in geo do ()"
           LR"(try (convertToPoly o) catch ();)"
           LR"(try (resetXForm o) catch ();)"
           LR"(try (convertToPoly o) catch ()));)"
           LR"(try (resumeEditing()) catch ();)"
           LR"(try (enableSceneRedraw()) catch ();)"
           LR"(try (clearSelection()) catch ();)"
           LR"(try (redrawViews()) catch ()))";
}

// A copy is kept only when converting it to a mesh succeeds with at least one face; otherwise it
// is deleted and its source is untouched. Sources, their old names and copies are appended in
// step, so the restore text pairs them by index. A shape without a render_renderable property
// counts as renderable there, and only its renderable flag decides. The three globals are emptied
// at the start, so a later restore undoes only the latest bake.
const wchar_t* SplineBakeScript()
{
    // Sources listed before the loop, so the copies made in it are not visited;
    // a source left renamed by an earlier pass is not copied twice.
    return LR"(global QXSplineCopies = #();global QXSplineSources = #();global QXSplineNames = #();)"
           LR"((local srcs = for o in objects where superClassOf o == Shape)"
           LR"( and not (matchPattern o.name pattern:"*_qxSplineSrc") collect o;)"
           LR"(for s in srcs do (try ()"
           LR"(local rr = true;try (rr = s.render_renderable) catch ();)"
           LR"(if rr == true and s.renderable == true do ()"
           LR"(local c = undefined;try (c = copy s) catch (c = undefined);)"
           LR"(if c != undefined do ()"
           LR"(local ok = false;)"
           LR"(try (convertToMesh c;ok = (getNumFaces c) > 0) catch (ok = false);)"
           LR"(if not ok then (try (delete c) catch ()) else ()"
           LR"(append QXSplineSources s;append QXSplineNames s.name;)"
           LR"(try (c.parent = s.parent) catch ();)"
           LR"(try (c.wirecolor = s.wirecolor) catch ();)"
           LR"(local nm = s.name;)"
           LR"(try (s.name = nm + "_qxSplineSrc";c.name = nm) catch ();)"
           LR"(append QXSplineCopies c)))) catch ());)"
           LR"("BAKED:" + (QXSplineCopies.count as string)))";
}

// The reported count is how many copies were listed, not how many deletes succeeded. The lists are
// emptied in every case, so a second restore answers "RESTORED:0".
const wchar_t* SplineRestoreScript()
{
    // The copies go first, so each source can take its old name back.
    return LR"(global QXSplineCopies;global QXSplineSources;global QXSplineNames;)"
           LR"((local n = 0;)"
           LR"(try ()"
           LR"(for c in QXSplineCopies do (try (delete c) catch ());)"
           LR"(for i = 1 to QXSplineSources.count do (try (QXSplineSources[i].name = QXSplineNames[i]) catch ());)"
           LR"(n = QXSplineCopies.count)"
           LR"() catch ();)"
           LR"(QXSplineCopies = #();QXSplineSources = #();QXSplineNames = #();)"
           LR"("RESTORED:" + (n as string)))";
}

}  // namespace zv
