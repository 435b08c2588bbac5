/*
 * Provides layers built from LayerSpec values and a layer manager that lists them in creation
 * order. MakeLayer registers a layer with the manager, MakeUnlistedLayer only builds one, and
 * AddNullLayer adds a slot the manager returns as null. The manager is made on first use, and
 * GetLayerManager gives null while layers are marked unavailable.
 */
#include "world.h"

#include "hostsim/layers.h"

namespace {

class SimLayer : public ILayer {
public:
    explicit SimLayer(const hostsim::LayerSpec& spec) : spec_(spec) {}
    MSTR GetName() const override { return MSTR(spec_.name); }
    DWORD GetWireColor() const override { return spec_.wireColor; }
    // With includeParent, the check recurses up the parent chain, so any hidden ancestor hides
    // this layer; without it, only the layer's own flag counts. IsFrozen works the same way.
    bool IsHidden(bool includeParent) const override
    {
        return spec_.hidden || (includeParent && spec_.parent && spec_.parent->IsHidden(true));
    }
    bool IsFrozen(bool includeParent) const override
    {
        return spec_.frozen || (includeParent && spec_.parent && spec_.parent->IsFrozen(true));
    }
    bool Renderable() const override { return spec_.renderable; }
    ILayer* GetParentLayer() const override { return spec_.parent; }

private:
    hostsim::LayerSpec spec_;
};

class SimLayerManager : public ILayerManager {
public:
    int GetLayerCount() override { return static_cast<int>(layers.size()); }
    ILayer* GetLayer(int i) const override
    {
        // Indices outside the list give null, the same answer as a slot added by AddNullLayer.
        return i >= 0 && i < static_cast<int>(layers.size()) ? layers[i] : nullptr;
    }
    std::vector<ILayer*> layers;
};

struct Layers {
    bool available = true;
    SimLayerManager* manager = nullptr;  // made on first use, kept in the stand-in's arena
};

Layers& TheLayers()
{
    static Layers layers;
    return layers;
}

SimLayerManager& Manager()
{
    Layers& l = TheLayers();
    if (!l.manager)
        l.manager = hostsim::Make<SimLayerManager>();
    return *l.manager;
}

}  // namespace

ILayerManager* Interface13::GetLayerManager() { return TheLayers().available ? &Manager() : nullptr; }

namespace hostsim {

ILayer* MakeUnlistedLayer(const LayerSpec& spec)
{
    SimLayer* layer = Make<SimLayer>(spec);
    SetClass(layer, L"Layer");
    return layer;
}

ILayer* MakeLayer(const LayerSpec& spec)
{
    ILayer* layer = MakeUnlistedLayer(spec);
    Manager().layers.push_back(layer);
    return layer;
}

void AddNullLayer() { Manager().layers.push_back(nullptr); }

void SetLayerManagerAvailable(bool available) { TheLayers().available = available; }

// Dropping the manager pointer makes the next use build a fresh, empty manager; layers made
// earlier no longer appear in it.
void ResetLayers() { TheLayers() = Layers(); }

}  // namespace hostsim
