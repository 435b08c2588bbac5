/*
 * Gathers the scene's bitmap files into one textures folder. A Collection holds that folder, the
 * material and map objects already walked, and the resolved file paths already handled. These sets
 * are shared across all four sources: geometry materials, V-Ray displacement modifier maps, the
 * environment map and the renderer's background map. So a material used by many nodes, or a file
 * used by many maps, is handled once. The recursive walk takes a map's own file first, then its
 * sub-maps, and for materials their sub-materials.
 */
#include "scene/texture_collection.h"

#include "hostparams/class_names.h"
#include "hostparams/param_access.h"
#include "scene/renderer_background.h"
#include "scene/scene_nodes.h"

#include <cwctype>

namespace zv {

namespace {

struct Collection {
    std::wstring folder;
    std::unordered_set<MtlBase*> visited;
    std::unordered_set<std::wstring> handledPaths;
    TextureCollectResult result;

    // Missing files are appended straight to result.missing, so the returned result already
    // carries them.
    void Walk(MtlBase* mtl) { CollectTexturesFromMtlBase(mtl, visited, handledPaths, result.missing, result, folder); }
};

bool IsVRayDisplacement(Modifier* modifier)
{
    // The name is lower-cased so that letter case does not matter, and both the joined and the
    // underscored spelling are accepted.
    std::wstring name = GetClassNameString(modifier);
    for (wchar_t& c : name)
        c = static_cast<wchar_t>(towlower(c));
    return name.find(L"vraydisplacement") != std::wstring::npos ||
           name.find(L"vray_displacement") != std::wstring::npos;
}

// Every derived object down the node's pipeline, modifiers from the top.
void CollectDisplacementMaps(INode* node, Collection& collection)
{
    Object* object = node->GetObjectRef();
    // Each derived object wraps the next one down; the walk stops at the first object that is not
    // derived.
    while (object && object->SuperClassID() == GEN_DERIVOB_CLASS_ID) {
        IDerivedObject* derived = static_cast<IDerivedObject*>(object);
        // The count is asked again after each modifier: the host's answer is the truth.
        for (int i = 0; i < derived->NumModifiers(); ++i) {
            Modifier* modifier = derived->GetModifier(i);
            if (!modifier || !IsVRayDisplacement(modifier))
                continue;
            // Only a value that is a map is walked; a missing parameter or a reference of another
            // kind is skipped.
            ReferenceTarget* map = GetRefParamByName(modifier, L"texmap");
            if (map && map->SuperClassID() == TEXMAP_CLASS_ID)
                collection.Walk(static_cast<Texmap*>(map));
        }
        object = derived->GetObjRef();
    }
}

}  // namespace

TextureCollectResult CollectTextures(const std::wstring& jobFolder)
{
    Collection collection;
    // Joined with a backslash, like every path the Win32 copy calls in this walk receive.
    collection.folder = jobFolder + L"\\textures";
    // An existing folder is fine; one that cannot be made shows as failed copies.
    CreateDirectoryW(collection.folder.c_str(), nullptr);

    Interface* ip = GetCOREInterface();
    if (!ip)
        return collection.result;
    const TimeValue t = ip->GetTime();
    std::vector<INode*> nodes;
    CollectSceneNodes(ip->GetRootNode(), nodes);

    for (INode* node : nodes) {
        Object* object = node->EvalWorldState(t, TRUE).obj;
        // A node counts as geometry by its evaluated state, so a modifier that turns an object
        // into geometry makes it count; a node without a material is skipped.
        if (object && object->SuperClassID() == GEOMOBJECT_CLASS_ID && node->GetMtl())
            collection.Walk(node->GetMtl());
    }
    // Displacement maps are walked after every material, so a map already reached through a
    // material is not walked again.
    for (INode* node : nodes)
        CollectDisplacementMaps(node, collection);

    // The environment map is carried even with its switch off: the package describes it.
    collection.Walk(ip->GetEnvironmentMap());
    // The package describes the renderer's own background map too.
    RendererBackground background;
    if (ReadRendererBackground(background))
        collection.Walk(FindBackgroundTexmap(background.handle));
    return collection.result;
}

void CollectTexturesFromMtlBase(MtlBase* mtl, std::unordered_set<MtlBase*>& visited,
                                std::unordered_set<std::wstring>& handledPaths, std::vector<std::wstring>& missing,
                                TextureCollectResult& result, const std::wstring& texturesFolder)
{
    // Inserting before anything else also stops cycles: an object reached again through its own
    // sub-maps returns here.
    if (!mtl || !visited.insert(mtl).second)
        return;

    const SClass_ID superClass = mtl->SuperClassID();
    // A bitmap map may still have sub-maps, so its file is taken and the walk goes on below it.
    if (superClass == TEXMAP_CLASS_ID && IsBitmapTexmap(mtl))
        CollectTextureFile(static_cast<Texmap*>(mtl), handledPaths, missing, result, texturesFolder);

    const int mapCount = mtl->NumSubTexmaps();
    for (int i = 0; i < mapCount; ++i)
        CollectTexturesFromMtlBase(mtl->GetSubTexmap(i), visited, handledPaths, missing, result, texturesFolder);

    // Only materials are asked for sub-materials; sub-maps were already walked above for both
    // kinds.
    if (superClass == MATERIAL_CLASS_ID) {
        Mtl* material = static_cast<Mtl*>(mtl);
        const int mtlCount = material->NumSubMtls();
        for (int i = 0; i < mtlCount; ++i)
            CollectTexturesFromMtlBase(material->GetSubMtl(i), visited, handledPaths, missing, result, texturesFolder);
    }
}

}  // namespace zv
