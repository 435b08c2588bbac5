/*
 * Checks three animation helpers against tables of cases. FormatAnimNumber must produce fixed
 * nine-decimal text. ComputeSlopes and ReduceCurve turn sampled frames into Hermite keys that stay
 * within a tolerance. DecomposeSample splits a sampled transform into location, XYZ Euler
 * rotation, scale and a shear flag. The local Evaluate rebuilds a reduced curve at every sample
 * frame, so each reduction case also proves that its keys reproduce the samples within kTol. The
 * spin test ties both halves together: it feeds each decomposed rotation back in as the previous
 * one, then reduces the resulting angle curves.
 */
#include "alloc_failure.h"
#include "scene/anim_curve_reduce.h"
#include "scene/anim_decompose.h"
#include "scene/anim_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <optional>
#include <string>
#include <vector>

using namespace zv;

namespace {

// Passed to ReduceCurve and used as the bound every reconstructed sample must meet; the band cases
// are sized against it, e.g. a range of exactly 1e-5 still collapses to one key.
const double kTol = 1e-5;
const double kPi = 3.141592653589793;

// --- FormatAnimNumber ----------------------------------------------------------

struct NumberCase {
    // The input value; the expected text below also labels a failing case in the output.
    double value;
    const char* text;
};

// The cases pin down these rules. Trailing zeros and a bare point are dropped. Anything that
// rounds to zero at nine decimals prints as 0 with no minus sign, e.g. -4e-10 and -0.0. NaN and
// both infinities print as 0. Large values such as 1e15 print as plain digits with no exponent.
TEST(AnimNumber, FixedNineDecimalsWithoutTrailingZeros)
{
    const double inf = std::numeric_limits<double>::infinity();
    const NumberCase cases[] = {
        {1.5, "1.5"},
        {2.0, "2"},
        {-0.0000000001, "0"},
        {123.456, "123.456"},
        {0.0, "0"},
        {-0.0, "0"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {1e-9, "0.000000001"},
        {4e-10, "0"},
        {-4e-10, "0"},
        {2.0 / 3.0, "0.666666667"},
        {-3.14159265358979, "-3.141592654"},
        {1e15, "1000000000000000"},
        {1234567.125, "1234567.125"},
        {10.0, "10"},
        {100.5, "100.5"},
        {std::nan(""), "0"},
        {inf, "0"},
        {-inf, "0"},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(FormatAnimNumber(c.value), c.text) << c.text;
}

// With each allocation failing in turn a number is written whole or throws:
// never a cut text.
TEST(AnimNumber, WholeOrAFailure)
{
    // Each value goes through its own allocation sweep.
    for (const NumberCase& c : {NumberCase{1e15, "1000000000000000"}, NumberCase{-1234567.125, "-1234567.125"}}) {
        std::string text;
        // The first lambda clears text before every run, so a result left by an earlier run cannot
        // pass as whole; the returned count must be above zero, so some allocation really did
        // fail.
        const std::uint64_t failed =
            allocfail::EachAllocationFailing([&] { text.clear(); }, [&] { text = FormatAnimNumber(c.value); },
                                             [&](std::uint64_t k, bool threw) {
                                                 // A run passes if the call threw or left the full
                                                 // expected text; any other text is reported with the
                                                 // index of the failing allocation.
                                                 EXPECT_TRUE(threw || text == c.text)
                                                     << c.text << ", allocation " << k
                                                     << " failing: " << (threw ? "threw" : text);
                                             });
        EXPECT_GT(failed, 0u) << c.text << ": allocations were failed";
    }
}

// A facet with a comma decimal point, a dot thousands separator and groups of three, so a
// formatter that consulted the global locale would print 1234567.5 with those marks.
struct GroupingCommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(AnimNumber, IgnoresTheGlobalLocale)
{
    // std::locale::global returns the old locale, which is restored straight after the call so
    // later tests run under it again; the new locale owns the facet allocated with new.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new GroupingCommaPunct));
    const std::string text = FormatAnimNumber(1234567.5);
    std::locale::global(previous);
    EXPECT_EQ(text, "1234567.5");
}

// --- ComputeSlopes and ReduceCurve -------------------------------------------

// The reduced curve at `frame`: the Hermite segment between the keys around it.
double Evaluate(const std::vector<CurveKey>& keys, int frame)
{
    // A single key stands for a constant curve.
    if (keys.size() == 1)
        return keys[0].value;
    // Advance to the last key at or before frame, but stop at the second-to-last so keys[i + 1]
    // always exists; frames past the last key fall into the final segment.
    size_t i = 0;
    while (i + 2 < keys.size() && keys[i + 1].frame <= frame)
        ++i;
    const CurveKey& a = keys[i];
    const CurveKey& b = keys[i + 1];
    const double span = b.frame - a.frame;
    // t runs 0..1 across the segment, e.g. keys at frames 0 and 4 and frame 1 give t = 0.25.
    const double t = (frame - a.frame) / span;
    const double t2 = t * t, t3 = t2 * t;
    // Cubic Hermite basis; slopes are per frame, so they are multiplied by span to become tangents
    // over t.
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.slope + (3 * t2 - 2 * t3) * b.value +
           (t3 - t2) * span * b.slope;
}

// Every integer frame from first to last inclusive; empty when last < first.
std::vector<int> Frames(int first, int last)
{
    std::vector<int> frames;
    for (int f = first; f <= last; ++f)
        frames.push_back(f);
    return frames;
}

// End samples take one-sided differences and inner ones take central differences. In "uneven
// frames" the middle slope is (8 - 0) / (3 - 0) = 8/3, and the ends get (2 - 0) / 1 = 2 and (8 -
// 2) / 2 = 3. No samples give no slopes, and one sample gives slope 0.
TEST(AnimCurves, SlopesAreOneSidedAtTheEndsAndCentralInside)
{
    struct Case {
        const char* what;
        std::vector<int> frames;
        std::vector<double> values;
        std::vector<double> slopes;
    };
    const Case cases[] = {
        {"no sample", {}, {}, {}},
        {"one sample", {7}, {3}, {0}},
        {"two samples", {2, 5}, {1, 7}, {2, 2}},
        {"uneven frames", {0, 1, 3}, {0, 2, 8}, {2, 8.0 / 3.0, 3}},
        {"bump", {0, 1, 2, 3}, {0, 1, 1, 0}, {1, 0.5, -0.5, -1}},
    };
    for (const Case& c : cases) {
        const std::vector<double> slopes = ComputeSlopes(c.frames, c.values);
        ASSERT_EQ(slopes.size(), c.slopes.size()) << c.what;
        for (size_t i = 0; i < slopes.size(); ++i)
            EXPECT_DOUBLE_EQ(slopes[i], c.slopes[i]) << c.what << " at " << i;
    }
}

// Samples to reduce and the exact keys expected, each written as frame, value, slope.
struct ReduceCase {
    const char* what;
    std::vector<int> frames;
    std::vector<double> values;
    std::vector<CurveKey> keys;
};

// Keys keep the sample value and the slope ComputeSlopes gives at their frame. In "straight ramp"
// both end keys hold the one-sided slope 0.5. In "close to a line" the last key's slope is 3 -
// 1.999996. Samples whose spread stays within the tolerance, even exactly 1e-5, collapse to one
// flat key at the first frame.
TEST(AnimCurves, ReductionKeepsOnlyTheKeysTheSamplesNeed)
{
    const ReduceCase cases[] = {
        {"constant", Frames(0, 3), {2, 2, 2, 2}, {{0, 2, 0}}},
        {"within a band of the tolerance", Frames(4, 7), {1, 1 + 0.5e-5, 1 - 0.4e-5, 1 + 0.1e-5}, {{4, 1, 0}}},
        {"range exactly the tolerance", Frames(0, 2), {0, 1e-5, 0}, {{0, 0, 0}}},
        {"straight ramp", Frames(0, 4), {0, 0.5, 1, 1.5, 2}, {{0, 0, 0.5}, {4, 2, 0.5}}},
        {"close to a line", Frames(0, 3), {0, 1.000003, 1.999996, 3}, {{0, 0, 1.000003}, {3, 3, 3 - 1.999996}}},
        {"two samples", {3, 5}, {1, 2}, {{3, 1, 0.5}, {5, 2, 0.5}}},
        {"single bump, then halves",
         Frames(0, 8),
         {0, 0, 0, 0, 1, 0, 0, 0, 0},
         {{0, 0, 0}, {2, 0, 0}, {3, 0, 0.5}, {4, 1, 0}, {5, 0, -0.5}, {6, 0, 0}, {8, 0, 0}}},
        {"step", Frames(0, 4), {0, 0, 1, 1, 1}, {{0, 0, 0}, {1, 0, 0.5}, {2, 1, 0.5}, {3, 1, 0}, {4, 1, 0}}},
        // In the segment of frames 0..4 the samples at frames 1 and 2 miss by the
        // same 0.75: the lower frame becomes the key, after which frame 2 fits.
        {"tie goes to the lower frame",
         {0, 1, 2, 4, 8},
         {2, -1, -2, -1, 1},
         {{0, 2, -3}, {1, -1, -2}, {4, -1, 0.5}, {8, 1, 0.5}}},
    };
    for (const ReduceCase& c : cases) {
        const std::vector<CurveKey> keys = ReduceCurve(c.frames, c.values, kTol);
        ASSERT_EQ(keys.size(), c.keys.size()) << c.what;
        for (size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(keys[i].frame, c.keys[i].frame) << c.what << " key " << i;
            EXPECT_DOUBLE_EQ(keys[i].value, c.keys[i].value) << c.what << " key " << i;
            EXPECT_DOUBLE_EQ(keys[i].slope, c.keys[i].slope) << c.what << " key " << i;
        }
        // Besides matching the keys exactly, every sample must be given back by the keys within
        // kTol.
        for (size_t j = 0; j < c.frames.size(); ++j)
            EXPECT_LE(std::fabs(Evaluate(keys, c.frames[j]) - c.values[j]), kTol) << c.what << " frame " << c.frames[j];
    }
}

// A sine plus a slow quadratic over 251 frames, starting at a negative frame, must come back
// within kTol from fewer keys than samples.
TEST(AnimCurves, SmoothMotionIsReproducedWithinTheTolerance)
{
    const std::vector<int> frames = Frames(-10, 240);
    std::vector<double> values;
    for (int f : frames)
        values.push_back(3 * std::sin(f * 0.05) + 0.01 * f * f / 100);
    const std::vector<CurveKey> keys = ReduceCurve(frames, values, kTol);
    EXPECT_LT(keys.size(), frames.size()) << "some samples are left out";
    for (size_t j = 0; j < frames.size(); ++j)
        EXPECT_LE(std::fabs(Evaluate(keys, frames[j]) - values[j]), kTol) << "frame " << frames[j];
}

// --- DecomposeSample ------------------------------------------------------------

// A sample whose rotation is Rz(rz) * Ry(ry) * Rx(rx) on column vectors, each
// axis scaled; the host's rows are the columns of that matrix.
AnimSample Rotated(double rx, double ry, double rz, Vector3d scale = {1, 1, 1}, Vector3d move = {0, 0, 0})
{
    const double cx = std::cos(rx), sx = std::sin(rx), cy = std::cos(ry), sy = std::sin(ry);
    const double cz = std::cos(rz), sz = std::sin(rz);
    const double r[3][3] = {{cz * cy, cz * sy * sx - sz * cx, cz * sy * cx + sz * sx},
                            {sz * cy, sz * sy * sx + cz * cx, sz * sy * cx - cz * sx},
                            {-sy, cy * sx, cy * cx}};
    AnimSample s;
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 3; ++k)
            s.values[row * 3 + k] = r[k][row] * scale[row];
    // Entries 9..11 follow the nine row values and carry the location.
    for (int k = 0; k < 3; ++k)
        s.values[9 + k] = move[k];
    return s;
}

// Builds a sample directly from three host rows and a translation, in the same twelve-value order
// Rotated fills.
AnimSample Rows(Vector3d x, Vector3d y, Vector3d z, Vector3d t = {0, 0, 0})
{
    return AnimSample{{x[0], x[1], x[2], y[0], y[1], y[2], z[0], z[1], z[2], t[0], t[1], t[2]}};
}

struct DecomposeCase {
    const char* what;
    AnimSample sample;
    // When set, the rotation decomposed for the frame before; the result is pulled toward it.
    std::optional<Vector3d> previous;
    DecomposedSample expected;
};

TEST(AnimCurves, DecompositionGivesLocationXyzEulerScaleAndShear)
{
    const DecomposeCase cases[] = {
        {"identity, moved",
         Rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1.5, -2, 3}),
         std::nullopt,
         {{1.5, -2, 3}, {0, 0, 0}, {1, 1, 1}, false}},
        {"rotated and scaled",
         Rotated(0.3, -0.4, 1.2, {2, 3, 4}, {0, 0, 7}),
         std::nullopt,
         {{0, 0, 7}, {0.3, -0.4, 1.2}, {2, 3, 4}, false}},
        {"mirrored on X",
         Rows({-1, 0, 0}, {0, 1, 0}, {0, 0, 1}),
         std::nullopt,
         {{0, 0, 0}, {0, 0, 0}, {-1, 1, 1}, false}},
        // Z turned by 0.5, then Y mirrored: X carries the mirror, so a half turn joins the rotation.
        {"mirrored on Y",
         Rows({std::cos(0.5), std::sin(0.5), 0}, {std::sin(0.5), -std::cos(0.5), 0}, {0, 0, 1}),
         std::nullopt,
         {{0, 0, 0}, {0, 0, 0.5 - kPi}, {-1, 1, 1}, false}},
        {"zero-length axis",
         Rows({1, 0, 0}, {0, 1, 0}, {0, 0, 0}),
         std::nullopt,
         {{0, 0, 0}, {0, 0, 0}, {1, 1, 1e-12}, false}},
        {"skewed",
         Rows({1, 0, 0}, {0.5, 1, 0}, {0, 0, 1}),
         std::nullopt,
         {{0, 0, 0}, {0, 0, 0}, {1, std::sqrt(1.25), 1}, true}},
        {"skew within 1e-5 is none",
         Rows({1, 0, 0}, {1e-6, 1, 0}, {0, 0, 1}),
         std::nullopt,
         {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, false}},
        {"90 degrees about Y then X: all into rx",
         Rotated(0.3, kPi / 2, 0),
         std::nullopt,
         {{0, 0, 0}, {0.3, kPi / 2, 0}, {1, 1, 1}, false}},
        {"90 degrees about Y after Z: all into rx",
         Rotated(0, kPi / 2, 0.3),
         std::nullopt,
         {{0, 0, 0}, {-0.3, kPi / 2, 0}, {1, 1, 1}, false}},
        {"past 180 degrees about Z continues",
         Rotated(0, 0, -3.1),
         Vector3d{0, 0, 3.1},
         {{0, 0, 0}, {0, 0, -3.1 + 6.283185307179586}, {1, 1, 1}, false}},
        {"whole turns follow the previous frame",
         Rotated(0.2, 0.1, 0.5),
         Vector3d{0.2 + 4 * kPi, 0.1, 0.5 - 2 * kPi},
         {{0, 0, 0}, {0.2 + 4 * kPi, 0.1, 0.5 - 2 * kPi}, {1, 1, 1}, false}},
        {"the other solution about Y when nearer",
         Rotated(0.1, 1.4, 0.2),
         Vector3d{0.1 + kPi, kPi - 1.4, 0.2 + kPi},
         {{0, 0, 0}, {0.1 + kPi, kPi - 1.4, 0.2 + kPi}, {1, 1, 1}, false}},
        // Exactly half a turn from the previous angle: rounding halves to even keeps +pi.
        {"half a turn rounds to even",
         Rows({-1, 0, 0}, {0, -1, 0}, {0, 0, 1}),
         Vector3d{0, 0, 0},
         {{0, 0, 0}, {0, 0, kPi}, {1, 1, 1}, false}},
    };
    // Location and scale must match to 1e-12; rotation gets the looser 1e-9 bound.
    for (const DecomposeCase& c : cases) {
        const DecomposedSample d = DecomposeSample(c.sample, c.previous);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(d.location[i], c.expected.location[i], 1e-12) << c.what << " location " << i;
            EXPECT_NEAR(d.rotation[i], c.expected.rotation[i], 1e-9) << c.what << " rotation " << i;
            EXPECT_NEAR(d.scale[i], c.expected.scale[i], 1e-12) << c.what << " scale " << i;
        }
        EXPECT_EQ(d.shear, c.expected.shear) << c.what;
    }
}

TEST(AnimCurves, SpinPastHalfATurnReducesToOneStraightCurve)
{
    // One radian per frame about Z crosses +-pi between frames 3 and 4.
    const std::vector<int> frames = Frames(0, 6);
    std::vector<double> rx, ry, rz;
    // previous starts empty, so frame 0 decomposes freely; each later frame passes in the last
    // rotation so rz keeps growing past pi instead of wrapping.
    std::optional<Vector3d> previous;
    for (int f : frames) {
        const DecomposedSample d = DecomposeSample(Rotated(0, 0, f), previous);
        previous = d.rotation;
        rx.push_back(d.rotation[0]);
        ry.push_back(d.rotation[1]);
        rz.push_back(d.rotation[2]);
    }
    // Unwrapped, rz runs exactly 0..6 at one radian per frame, a straight line that reduces to two
    // keys of slope 1; rx and ry stay zero and reduce to one key each.
    const std::vector<CurveKey> z = ReduceCurve(frames, rz, kTol);
    ASSERT_EQ(z.size(), 2u) << "rz";
    EXPECT_NEAR(z[0].value, 0, 1e-12) << "rz first";
    EXPECT_NEAR(z[1].value, 6, 1e-12) << "rz last";
    EXPECT_NEAR(z[0].slope, 1, 1e-12) << "rz slope";
    EXPECT_EQ(ReduceCurve(frames, rx, kTol).size(), 1u) << "rx";
    EXPECT_EQ(ReduceCurve(frames, ry, kTol).size(), 1u) << "ry";
}

}  // namespace
