// The stand-in's process-wide state, shared by its source files.
#pragma once

#include "hostsim/hostsim.h"

#include <map>
#include <memory>
#include <string>

namespace hostsim {

struct ScriptRule {
    Match match;
    std::wstring pattern;
    ScriptAnswer answer;
    ScriptCallback callback;
};

struct World {
    std::vector<std::unique_ptr<Animatable>> arena;
    std::map<AnimHandle, Animatable*> handles;
    AnimHandle nextHandle = 1000;
    std::map<std::string, int> throws;
    std::vector<ReadRecord> reads;
    CoreState core;
    std::vector<ScriptRule> scriptRules;
    std::vector<ScriptCall> scriptCalls;
    int liveScriptStrings = 0;

    ~World() { arena.clear(); }  // objects unregister their handles while the map lives
};

World& TheWorld();
// Forgets the file resolver's answers and records (file_resolution.cpp).
void ResetFileResolution();

} // namespace hostsim
