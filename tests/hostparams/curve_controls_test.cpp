/*
 * Checks the search for a texture map's curve controls and the sampling of their curves. The
 * fixture gives each map an output object as its third sub-animatable. FindOutputCurveControl
 * looks below the map and that output, to a limited depth, for a control with the wanted number of
 * curves, or for the only control there is. SampleOutputCurve evaluates one curve of the control
 * at 33 evenly spaced points at the core's current time. It reports a change only where some
 * sample leaves the straight line by more than 1/512. FindMixCurveControl takes the control either
 * from a mix-curve parameter or from below the map.
 */
#include "hostparams/curve_controls.h"
#include "hostparams/curve_sampling.h"

#include <hostsim/curves.h>
#include <hostsim/hostsim.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace zv;

namespace {

using hostsim::Block;
using hostsim::CurveFunction;
using hostsim::MakeCurveControl;
using hostsim::R;

// Every sample equals its x, so this curve never counts as a change.
const CurveFunction identity = [](float x) { return x; };

// Lifts the middle sample (x = 0.5) by `amount`.
CurveFunction LiftMiddle(float amount)
{
    // Only x = 0.5 is lifted, which is sample 16 of 0..32 since 16 / 32 = 0.5. A case can
    // therefore set the difference of one sample exactly.
    return [amount](float x) { return x == 0.5f ? x + amount : x; };
}

class CurveControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostsim::Reset();
        // A fresh map and output object for each test, or for each case when SetUp is called
        // again.
        map = hostsim::MakeClass<Texmap>(L"Checker");
        output = hostsim::Make<TextureOutput>();
        // The output sits third, behind a plain reference target and a null, so the search must
        // step over both to reach it.
        hostsim::SetSubs(map, {hostsim::Make<ReferenceTarget>(), nullptr, output});
    }
    // A plain sub-animatable holding `child`.
    static Animatable* Holder(Animatable* child)
    {
        // The child goes second, behind a null, so each Holder wrapping adds exactly one level of
        // depth.
        Animatable* holder = hostsim::Make<ReferenceTarget>();
        hostsim::SetSubs(holder, {nullptr, child});
        return holder;
    }
    Texmap* map = nullptr;
    TextureOutput* output = nullptr;
};

TEST_F(CurveControls, OutputControlIsTheOneWithTheWantedCurveCountOrTheOnlyOne)
{
    ICurveCtl* rgb = MakeCurveControl({identity, identity, identity});
    hostsim::SetSubs(output, {rgb});
    EXPECT_EQ(FindOutputCurveControl(map, 3), rgb);
    // A request for one curve still finds the three-curve control, because it is the only control
    // below the map.
    EXPECT_EQ(FindOutputCurveControl(map, 1), rgb);

    ICurveCtl* rgb2 = MakeCurveControl({identity, identity, identity});
    hostsim::SetSubs(output, {rgb, rgb2});
    EXPECT_EQ(FindOutputCurveControl(map, 3), rgb);
    // With two three-curve controls, asking for 3 gives the first of them. Asking for 1 gives
    // none, since no control has one curve and neither is the only one.
    EXPECT_EQ(FindOutputCurveControl(map, 1), nullptr);

    ICurveCtl* mono = MakeCurveControl({identity});
    hostsim::SetSubs(output, {rgb, Holder(mono)});
    // The one-curve control is found for a request of 1 even though it sits one level lower than
    // rgb.
    EXPECT_EQ(FindOutputCurveControl(map, 1), mono);

    hostsim::SetSubs(output, {MakeCurveControl({})});
    // A control with no curves is not taken, even as the only control there is.
    EXPECT_EQ(FindOutputCurveControl(map, 1), nullptr);
    EXPECT_EQ(FindOutputCurveControl(nullptr, 1), nullptr);
}

TEST_F(CurveControls, SearchDepthsBelowTheMapAndItsOutput)
{
    struct DepthCase {
        const char* what;
        std::function<void(ICurveCtl*)> build;
        bool found;
    };
    const DepthCase cases[] = {
        {"two levels below the output", [&](ICurveCtl* c) { hostsim::SetSubs(output, {Holder(Holder(c))}); }, true},
        {"three levels below the output", [&](ICurveCtl* c) { hostsim::SetSubs(output, {Holder(Holder(Holder(c)))}); },
         false},
        {"output two levels below the map",
         [&](ICurveCtl* c) {
             hostsim::SetSubs(output, {c});
             hostsim::SetSubs(map, {Holder(Holder(output))});
         },
         true},
        {"output three levels below the map",
         [&](ICurveCtl* c) {
             hostsim::SetSubs(output, {c});
             hostsim::SetSubs(map, {Holder(Holder(Holder(output)))});
         },
         false},
        {"output of a sub-map",
         [&](ICurveCtl* c) {
             Texmap* subMap = hostsim::MakeClass<Texmap>(L"Noise");
             hostsim::SetSubs(output, {c});
             hostsim::SetSubs(subMap, {output});
             hostsim::SetSubs(map, {subMap});
         },
         false},
    };
    for (const DepthCase& c : cases) {
        // A fresh map and output for each case, so the subs set by an earlier case are gone.
        SetUp();
        ICurveCtl* control = MakeCurveControl({identity});
        c.build(control);
        EXPECT_EQ(FindOutputCurveControl(map, 1), c.found ? control : nullptr) << c.what;
    }
}

TEST_F(CurveControls, SamplesAreTheCurveAt33PointsAndTellWhetherItChanges)
{
    // Sets a non-zero time so that the evaluation records further down can show the curve was read
    // at the core's current time.
    hostsim::Core().time = 480;
    // Curve 0 is the identity. Curve 1 is lifted by 0.002, which is above 1/512 ≈ 0.00195, and
    // curve 2 by 0.0019, which is below it. Curve 3 is empty.
    hostsim::SetSubs(output, {MakeCurveControl({identity, LiftMiddle(0.002f), LiftMiddle(0.0019f), {}})});

    std::vector<float> samples;
    // The identity reports no change but still fills all 33 samples with i / 32.
    EXPECT_FALSE(SampleOutputCurve(map, 4, 0, samples));
    ASSERT_EQ(samples.size(), 33u);
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(samples[i], i / 32.0f);
    EXPECT_TRUE(SampleOutputCurve(map, 4, 1, samples));
    EXPECT_FLOAT_EQ(samples[16], 0.502f);
    // Curve 2's lift of 0.0019 stays within the tolerance, so it reports no change even though 33
    // samples were written.
    EXPECT_FALSE(SampleOutputCurve(map, 4, 2, samples));
    EXPECT_EQ(samples.size(), 33u);

    // Only the first call sampled curve 0, so its records hold exactly 33 evaluations. Each was
    // made at time 480 with forever validity and without a lookup table.
    ICurve* curve = static_cast<ICurveCtl*>(output->SubAnim(0))->GetControlCurve(0);
    ASSERT_EQ(hostsim::CurveEvals(curve).size(), 33u);
    for (const hostsim::CurveEval& eval : hostsim::CurveEvals(curve)) {
        EXPECT_EQ(eval.t, 480);
        EXPECT_EQ(eval.ivalid, FOREVER);
        EXPECT_FALSE(eval.useLookupTable);
    }
}

TEST_F(CurveControls, OnlyADifferenceAboveTheToleranceCountsAsChange)
{
    // The tolerance is 1/512 = 0.001953125, so 0.00196 is the smallest step used here that lies
    // past it.
    const float tolerance = 1.0f / 512;
    const struct {
        const char* what;
        CurveFunction curve;
        bool changed;
    } cases[] = {
        {"exactly the tolerance above", LiftMiddle(tolerance), false},
        {"exactly the tolerance below", LiftMiddle(-tolerance), false},
        {"just above the tolerance", LiftMiddle(0.00196f), true},
        {"just below minus the tolerance", LiftMiddle(-0.00196f), true},
    };
    // Both exact-tolerance cases report no change, so the test expects a strict greater-than
    // comparison on the size of the difference.
    for (const auto& c : cases) {
        hostsim::SetSubs(output, {MakeCurveControl({c.curve})});
        std::vector<float> samples;
        EXPECT_EQ(SampleOutputCurve(map, 1, 0, samples), c.changed) << c.what;
        ASSERT_EQ(samples.size(), 33u) << c.what;
    }
}

TEST_F(CurveControls, NaNSamplesDoNotCountAsChange)
{
    // The curve yields NaN at every x. The samples are still written, yet the call reports no
    // change.
    hostsim::SetSubs(output, {MakeCurveControl({[](float) { return std::nanf(""); }})});
    std::vector<float> samples;
    EXPECT_FALSE(SampleOutputCurve(map, 1, 0, samples));
    ASSERT_EQ(samples.size(), 33u);
    EXPECT_TRUE(std::isnan(samples[0]));
}

TEST_F(CurveControls, MissingCurvesLeaveTheSamplesUntouched)
{
    hostsim::SetSubs(output, {MakeCurveControl({identity, identity, {}})});
    // A single marker value, so any write or resize of the samples would show in the final
    // comparison.
    const std::vector<float> before{9.0f};
    std::vector<float> samples = before;
    EXPECT_FALSE(SampleOutputCurve(map, 3, 3, samples));  // index past the curves
    EXPECT_FALSE(SampleOutputCurve(map, 3, -1, samples));
    // Curve 2 exists as an entry but is empty, and the call treats that like an index past the
    // end.
    EXPECT_FALSE(SampleOutputCurve(map, 3, 2, samples));  // null curve
    hostsim::SetSubs(output, {});
    EXPECT_FALSE(SampleOutputCurve(map, 3, 0, samples));  // no control
    // None of the four failing calls touched the vector.
    EXPECT_EQ(samples, before);
}

TEST_F(CurveControls, MixCurveFromItsParameterOrBelowTheMap)
{
    ICurveCtl* control = MakeCurveControl({identity});
    // The control is held directly in a "MixCurve" parameter of reference-target type.
    Block(map).Ref(L"MixCurve", control, TYPE_REFTARG);
    EXPECT_EQ(FindMixCurveControl(map), control);

    SetUp();
    control = MakeCurveControl({identity});
    // This parameter holds a Noise map rather than a control, so the control is found only as the
    // map's second sub-animatable.
    Block(map).Ref(L"mixCurve", hostsim::MakeClass<Texmap>(L"Noise"));
    hostsim::SetSubs(map, {nullptr, control});
    EXPECT_EQ(FindMixCurveControl(map), control);

    // A parameter block reached as a sub-animatable: refused reads, empty tables
    // and other objects are passed over.
    SetUp();
    control = MakeCurveControl({identity});
    Block block(map);
    // Only the first entry of the "curves" table is the wanted control. The refused read, the
    // empty table, the unrelated reference and the control stored as a texmap come before it and
    // must be passed over.
    block.Ref(L"other", hostsim::MakeClass<Texmap>(L"Noise"), TYPE_REFTARG)
        .Add(L"refused", TYPE_REFTARG, hostsim::Refused())
        .Add(L"empty", TYPE_REFTARG_TAB, std::vector<hostsim::Entry>{})
        .Add(L"asTexmap", TYPE_TEXMAP, R(MakeCurveControl({identity})))
        .Add(L"curves", TYPE_REFTARG_TAB, {R(control), R(nullptr)});
    // The block is reached as the map's second sub-animatable, after the output.
    hostsim::SetSubs(map, {output, block.get()});
    EXPECT_EQ(FindMixCurveControl(map), control);
    // The empty table must be skipped without reading past its end.
    for (const hostsim::ReadRecord& read : hostsim::Reads())
        EXPECT_FALSE(read.outsideTable);

    SetUp();
    // A fresh map has neither a parameter nor a sub-animatable holding a control.
    EXPECT_EQ(FindMixCurveControl(map), nullptr);
    EXPECT_EQ(FindMixCurveControl(nullptr), nullptr);
}

}  // namespace
