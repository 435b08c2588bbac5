#include "world.h"

#include <hostsim/call_records.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cwctype>
#include <stdexcept>

namespace hostsim {

void World::DestroyObjects()
{
    // Each object leaves the arena before its destructor runs, so the arena is
    // whole for any destructor that looks at it; the newest goes first, as a
    // later object may refer to earlier ones.
    while (!arena.empty()) {
        const std::unique_ptr<Animatable> newest = std::move(arena.back());
        arena.pop_back();
    }
}

void Reset()
{
    World& w = TheWorld();
    // Destroying objects unregisters their handles, so they go first.
    w.DestroyObjects();
    w.handles.clear();
    w.throws.clear();
    w.reads.clear();
    w.paramDefReads.clear();
    w.core = CoreState();
    w.systemUnit = SystemUnit();
    w.scriptRules.clear();
    w.scriptCalls.clear();
    w.callRecordsOff = false;
    ResetFileResolution();
    ResetHostLog();
    ResetFbxExporter();
    ResetScene();
    ResetLayers();
    ResetSceneFiles();
    ResetTriMesh();
    ResetSplines();
}

// Map entries keep their address until erased, so the ones found last are kept.
World::RecentObject& RecentSlot(const Animatable* anim)
{
    const auto bits = reinterpret_cast<std::uintptr_t>(anim);
    return TheWorld().recentObjects[(bits * 0x9E3779B97F4A7C15ull) >> 60];
}

ObjectState& StateOf(const Animatable* anim)
{
    World::RecentObject& recent = RecentSlot(anim);
    if (recent.anim != anim || !recent.state) {
        recent.state = &TheWorld().objects[anim];
        recent.anim = anim;
    }
    return *recent.state;
}

std::vector<ParamDef>& DefsOf(const ParamBlockDesc2* desc)
{
    World& w = TheWorld();
    if (desc != w.lastDesc || !w.lastDefs) {
        w.lastDefs = &w.descDefs[desc];
        w.lastDesc = desc;
    }
    return *w.lastDefs;
}

bool Contains(std::wstring_view text, std::wstring_view part)
{
    // Horspool's search, its shifts by the low byte of a character: the
    // shortest shift of any character with that byte, so never too far.
    const size_t n = part.size();
    if (n == 0)
        return true;
    if (text.size() < n)
        return false;
    size_t shift[256];
    std::fill(std::begin(shift), std::end(shift), n);
    for (size_t i = 0; i + 1 < n; ++i)
        shift[part[i] & 0xFF] = n - 1 - i;
    for (size_t at = 0; at + n <= text.size(); at += shift[text[at + n - 1] & 0xFF])
        if (text.compare(at, n, part) == 0)
            return true;
    return false;
}

bool EndsWithNoCase(const std::wstring& text, const std::wstring& tail)
{
    if (text.size() < tail.size())
        return false;
    for (size_t i = 0; i < tail.size(); ++i)
        if (std::towlower(text[text.size() - tail.size() + i]) != std::towlower(tail[i]))
            return false;
    return true;
}

void SetCallRecordsOff(bool off) { TheWorld().callRecordsOff = off; }

void Adopt(Animatable* anim)
{
    Require(anim, "Adopt");
    TheWorld().arena.emplace_back(anim);
}

void ThrowOn(const char* call, int times, int after) { TheWorld().throws[call] = {after, times}; }

void MaybeThrow(const char* call)
{
    auto& throws = TheWorld().throws;
    if (throws.empty())
        return;
    auto it = throws.find(call);
    if (it == throws.end() || it->second.times <= 0)
        return;
    if (it->second.after > 0) {
        --it->second.after;
        return;
    }
    --it->second.times;
    throw std::runtime_error(std::string("host call failed: ") + call);
}

}  // namespace hostsim
