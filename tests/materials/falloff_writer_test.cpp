/*
 * Checks CollectFalloffParams on a simulated Falloff map of type 1 whose mixCurve reference may
 * hold a curve control. The falloff_type member is always written. A mix_curve of 33 samples
 * follows only when the control's first curve strays more than 1/512 from the diagonal. A second
 * test checks the time, x, validity interval and lookup-table flag of each sample.
 */
#include "materials/host_map_writers.h"

#include <hostsim/curves.h>

#include "writer_test_support.h"

using namespace zv;

namespace {

using namespace writertest;
using hostsim::CurveFunction;

class FalloffWriterTest : public WriterTest {};

const char* const kPlain = R"("falloff_type":1)"
                           "\n";

// A null mixCurve models a map with no curve control.
Texmap* MakeFalloff(ReferenceTarget* mixCurve)
{
    Texmap* map = hostsim::MakeClass<Texmap>(L"Falloff");
    hostsim::Block(map).Int(L"type", 1).Ref(L"mixCurve", mixCurve, TYPE_REFTARG);
    return map;
}

struct CurveCase {
    const char* what;
    std::vector<CurveFunction> curves;  // of the control; none: no control at all
    bool hasControl;
    const char* mixCurve;  // the expected member; empty: none
};

TEST_F(FalloffWriterTest, TheMixCurveIsWrittenOnlyWhenItLeavesTheDiagonal)
{
    // A default-constructed CurveFunction stands for a null curve, so the first curve is absent.
    const CurveFunction empty;
    const CurveCase cases[] = {
        {"no curve control", {}, false, ""},
        {"a control without curves", {}, true, ""},
        {"a null first curve", {empty, [](float) { return 0.5f; }}, true, ""},
        {"the diagonal", {[](float x) { return x; }}, true, ""},
        {"every sample within 1/512", {[](float x) { return x + 0.0019f; }}, true, ""},
        {"one sample beyond 1/512",
         {[](float x) { return x == 0.5f ? 0.503f : x; }},
         true,
         R"("mix_curve":[0,0.03125,0.0625,0.09375,0.125,0.15625,0.1875,0.21875,0.25,0.28125,0.3125,0.34375,)"
         R"(0.375,0.40625,0.4375,0.46875,0.503,0.53125,0.5625,0.59375,0.625,0.65625,0.6875,0.71875,0.75,)"
         R"(0.78125,0.8125,0.84375,0.875,0.90625,0.9375,0.96875,1])"
         "\n"},
        {"a lifted curve",
         {[](float) { return 0.5f; }},
         true,
         R"("mix_curve":[0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,)"
         R"(0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5])"
         "\n"},
        {"a steep curve clamped into 0..1",
         {[](float x) { return 2 * x - 0.5f; }},
         true,
         R"("mix_curve":[0,0,0,0,0,0,0,0,0,0.0625,0.125,0.1875,0.25,0.3125,0.375,0.4375,0.5,)"
         R"(0.5625,0.625,0.6875,0.75,0.8125,0.875,0.9375,1,1,1,1,1,1,1,1,1])"
         "\n"},
        {"only the first curve counts", {[](float x) { return x; }, [](float) { return 0.5f; }}, true, ""},
    };
    for (const CurveCase& c : cases) {
        hostsim::Reset();
        Texmap* map = MakeFalloff(c.hasControl ? hostsim::MakeCurveControl(c.curves) : nullptr);
        EXPECT_EQ(Text(CollectFalloffParams(map)), std::string(kPlain) + c.mixCurve) << c.what;
    }
}

// 33 samples at i/32, at the current time or 0 without a core interface, over
// all time and without the host's lookup table.
TEST_F(FalloffWriterTest, SamplesAreTakenAtTheCurrentTimeOrZero)
{
    // Each case sets a scene time setup and gives the time the samples are expected at.
    for (const TimeCase& c : SceneTimeCases(3200)) {
        hostsim::Reset();
        SetSceneTime(c, 3200);
        ICurveCtl* control = hostsim::MakeCurveControl({[](float x) { return x; }});
        CollectFalloffParams(MakeFalloff(control));
        // The simulator records every evaluation of the curve, so the arguments the writer passed
        // can be checked.
        const auto& evals = hostsim::CurveEvals(control->GetControlCurve(0));
        ASSERT_EQ(evals.size(), 33u) << c.what;
        for (size_t i = 0; i < evals.size(); ++i) {
            EXPECT_EQ(evals[i].t, c.expected) << c.what << " sample " << i;
            EXPECT_EQ(evals[i].x, static_cast<float>(i) / 32) << c.what << " sample " << i;
            EXPECT_TRUE(evals[i].ivalid == FOREVER) << c.what << " sample " << i;
            EXPECT_FALSE(evals[i].useLookupTable) << c.what << " sample " << i;
        }
    }
}

}  // namespace
