/*
 * Finds which layer a node is on by matching the node's layer reference, pointer for pointer,
 * against each layer the host's layer manager lists, and writes every listed layer as a JSON
 * array. The manager is fetched anew through the core interface on each call. Without it, every
 * lookup gives -1, null or an empty name, and the array is "[]". A layer's parent is written as
 * that parent's position in the same list, so a reader can rebuild the tree from positions alone.
 */
#include "scene/scene_layers.h"

#include "json/json_text.h"

namespace zv {

namespace {

ILayerManager* LayerManager()
{
    Interface13* ip = GetCOREInterface13();
    // A host without this interface gives null, and every caller below treats that as no manager.
    return ip ? ip->GetLayerManager() : nullptr;
}

// Layers are the same when they are the same object.
int32_t IndexInManager(ILayerManager* manager, const ReferenceTarget* layer)
{
    if (!manager || !layer)
        return -1;
    const int count = manager->GetLayerCount();
    for (int i = 0; i < count; ++i) {
        const ReferenceTarget* listed = manager->GetLayer(i);
        if (listed && listed == layer)
            return i;
    }
    return -1;
}

// The node's layer reference and its position; -1 when the manager does not list it.
int32_t NodeLayerIndex(INode* node, ILayerManager* manager)
{
    if (!node || !manager)
        return -1;
    // A layer object the manager does not list gives -1 here rather than a stale position.
    return IndexInManager(manager, node->GetReference(NODE_LAYER_REF));
}

}  // namespace

ILayer* GetNodeLayer(INode* node)
{
    ILayerManager* manager = LayerManager();
    const int32_t index = NodeLayerIndex(node, manager);
    // The layer is fetched from the manager by position rather than cast from the node's
    // reference, so only a listed layer can come back.
    return index < 0 ? nullptr : manager->GetLayer(index);
}

int32_t GetNodeLayerIndex(INode* node) { return NodeLayerIndex(node, LayerManager()); }

std::wstring GetNodeLayerName(INode* node)
{
    ILayer* layer = GetNodeLayer(node);
    return layer ? std::wstring(layer->GetName().data()) : std::wstring();
}

std::wstring CollectLayersJson()
{
    ILayerManager* manager = LayerManager();
    const int count = manager ? manager->GetLayerCount() : 0;
    std::wstring out = L"[";
    bool first = true;
    for (int i = 0; i < count; ++i) {
        ILayer* layer = manager->GetLayer(i);
        if (!layer)
            continue;
        // The colour is written low byte first, then the middle byte, then the high byte:
        // 0x00FF8040 gives [64, 128, 255].
        const DWORD color = layer->GetWireColor();
        out += first ? L"\n    {\"name\": \"" : L",\n    {\"name\": \"";
        AppendEscapedJsonString(out, layer->GetName().data());
        out += L"\", \"parent\": ";
        // A layer without a parent gives null here, which IndexInManager turns into -1.
        AppendJsonInt(out, IndexInManager(manager, layer->GetParentLayer()));
        out += L", \"hidden\": ";
        out += FormatJsonBool(layer->IsHidden(false));
        out += L", \"frozen\": ";
        out += FormatJsonBool(layer->IsFrozen(false));
        out += L", \"renderable\": ";
        out += FormatJsonBool(layer->Renderable());
        out += L", \"color\": [";
        AppendJsonInt(out, static_cast<int32_t>(color & 0xFF));
        out += L", ";
        AppendJsonInt(out, static_cast<int32_t>((color >> 8) & 0xFF));
        out += L", ";
        AppendJsonInt(out, static_cast<int32_t>((color >> 16) & 0xFF));
        out += L"]}";
        first = false;
    }
    // When the manager reports layers, the bracket closes on its own line at the array's indent;
    // with none, the result is just "[]".
    out += count > 0 ? L"\n  ]" : L"]";
    return out;
}

}  // namespace zv
