// What the stand-in knows of each object. It lives beside the objects, keyed by
// address, so the SDK-shaped classes carry only the members the SDK has.
#pragma once

#include "hostsim/bitmap_images.h"
#include "hostsim/cameras.h"
#include "hostsim/curves.h"
#include "hostsim/hostsim.h"
#include "hostsim/stdmat.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hostsim {

struct ObjectState {
    // Animatable
    std::wstring className;
    Class_ID classId;
    std::vector<Animatable*> subs;
    std::vector<IParamBlock2*> blocks;
    AnimHandle handle = 0;
    // ReferenceMaker
    std::vector<ReferenceTarget*> refs;
    // MtlBase and INode
    std::wstring name;
    bool nullName = false;
    std::vector<Texmap*> subTexmaps;
    std::vector<std::wstring> slotNames;
    std::vector<Mtl*> subMtls;
    std::vector<INode*> children;
    Mtl* mtl = nullptr;
    // StdMat
    StdMatValues stdMat;
    std::vector<TimeValue> stdMatReadTimes;
    // Object
    SClass_ID superClass = 0;
    // INode: its object, evaluation, transforms and target (scene.cpp)
    Object* objectRef = nullptr;
    bool ownWorldState = false;
    std::function<Object*(TimeValue)> worldState;
    bool hidden = false;
    std::function<Matrix3(TimeValue)> nodeTM;
    std::function<Matrix3(TimeValue)> objectTM;
    INode* target = nullptr;
    bool isTarget = false;
    ::ObjectState lastEval;  // EvalWorldState hands out a reference to it
    // CameraObject (cameras.cpp)
    std::function<float(TimeValue)> fov;
    std::vector<FovRead> fovReads;
    CameraLens lens;
    std::vector<LensRead> lensReads;
    // BitmapTex
    std::wstring mapName;
    bool nullMapName = false;
    std::unique_ptr<Bitmap> image;
    StdUVGen* uvGen = nullptr;  // kept by the arena
    std::vector<TimeValue> imageQueries;
    // ICurve and ICurveCtl
    CurveFunction function;
    std::vector<CurveEval> evals;
    std::vector<ICurve*> curves;
    // IParamBlock2
    bool nullDesc = false;
    std::unique_ptr<ParamBlockDesc2> desc;
    // By ParamID: a block numbers its definitions from 0. Every parameter read
    // starts here, so it is a plain vector; Block::last hands out a lookup,
    // not a reference into it.
    std::vector<std::vector<Entry>> params;
};

// Made by Animatable's constructor, dropped by its destructor.
ObjectState& StateOf(const Animatable* anim);
// The entries of parameter `id` of `block`; null when it has none.
std::vector<Entry>* ParamOf(IParamBlock2& block, ParamID id);
// The block's descriptor, made on first use.
ParamBlockDesc2* DescOf(IParamBlock2* block);
// The definitions a descriptor answers, dropped with the descriptor.
std::vector<ParamDef>& DefsOf(const ParamBlockDesc2* desc);

}  // namespace hostsim
