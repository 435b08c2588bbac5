/*
 * Answers StdMat queries from the values that SetStdMatValues stored in the material's per-object
 * state. Getters that take a time go through ValuesAt, which logs each read time while recording
 * is on. GetTwoSided, GetWire and MapEnabled read the values directly and log nothing.
 */
#include "world.h"

#include "hostsim/stdmat.h"

using hostsim::StateOf;

namespace {

const hostsim::StdMatValues& ValuesAt(const StdMat* mtl, TimeValue t)
{
    hostsim::ObjectState& state = StateOf(mtl);
    if (hostsim::RecordingCalls())
        state.stdMatReadTimes.push_back(t);
    return state.stdMat;
}

template <class T> T SlotValue(const std::vector<T>& values, int i)
{
    // Any index below zero or past the end gives T(), so a missing slot reads as FALSE in
    // MapEnabled and 0 in GetTexmapAmt.
    return i >= 0 && i < static_cast<int>(values.size()) ? values[i] : T();
}

}  // namespace

BOOL StdMat::GetTwoSided() { return StateOf(this).stdMat.twoSided; }
BOOL StdMat::GetWire() { return StateOf(this).stdMat.wire; }
Color StdMat::GetDiffuse(TimeValue t) { return ValuesAt(this, t).diffuse; }
Color StdMat::GetSpecular(TimeValue t) { return ValuesAt(this, t).specular; }
Color StdMat::GetFilter(TimeValue t) { return ValuesAt(this, t).filter; }
float StdMat::GetShininess(TimeValue t) { return ValuesAt(this, t).shininess; }
float StdMat::GetShinStr(TimeValue t) { return ValuesAt(this, t).shinStr; }
float StdMat::GetSelfIllum(TimeValue t) { return ValuesAt(this, t).selfIllum; }
float StdMat::GetOpacity(TimeValue t) { return ValuesAt(this, t).opacity; }
float StdMat::GetIOR(TimeValue t) { return ValuesAt(this, t).ior; }
BOOL StdMat::MapEnabled(int id) { return SlotValue(StateOf(this).stdMat.mapEnabled, id); }
float StdMat::GetTexmapAmt(int id, TimeValue t) { return SlotValue(ValuesAt(this, t).mapAmounts, id); }

namespace hostsim {

// Replaces every value at once; the logged read times are kept.
void SetStdMatValues(StdMat* mtl, const StdMatValues& values) { StateOf(mtl, "SetStdMatValues").stdMat = values; }

const std::vector<TimeValue>& StdMatReadTimes(StdMat* mtl) { return StateOf(mtl, "StdMatReadTimes").stdMatReadTimes; }

}  // namespace hostsim
