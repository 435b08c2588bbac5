/*
 * Checks that the scene's metres-per-unit factor follows the host's system unit type and scale,
 * including the fall back to one inch when the scale is zero or negative.
 */
#include "scene/scene_units.h"

#include "json/json_text.h"

#include <hostsim/hostsim.h>
#include <hostsim/units.h>

#include <gtest/gtest.h>

using namespace zv;

namespace {

TEST(SceneUnits, MetresPerSceneUnitForEveryUnitType)
{
    struct Case {
        const char* what;
        int type;
        float scale;
        const wchar_t* written;
    };
    const Case cases[] = {
        {"inches", UNITS_INCHES, 1, L"0.0254"},
        {"feet", UNITS_FEET, 1, L"0.3048"},
        {"miles", UNITS_MILES, 1, L"1609.34"},
        {"millimetres", UNITS_MILLIMETERS, 1, L"0.001"},
        {"centimetres", UNITS_CENTIMETERS, 1, L"0.01"},
        {"metres", UNITS_METERS, 1, L"1"},
        {"kilometres", UNITS_KILOMETERS, 1, L"1000"},
        {"2.5 centimetres", UNITS_CENTIMETERS, 2.5f, L"0.025"},
        {"a scale of 0 falls back to an inch", UNITS_METERS, 0, L"0.0254"},
        {"a negative scale falls back to an inch", UNITS_CENTIMETERS, -1, L"0.0254"},
    };
    for (const Case& c : cases) {
        // Reset clears the simulated host between cases, so one case's unit setting cannot carry
        // into the next.
        hostsim::Reset();
        hostsim::SetSystemUnit(c.type, c.scale);
        // The formatted text is compared rather than the raw float, so a case such as 2.5
        // centimetres is checked as the written 0.025.
        EXPECT_EQ(FormatJsonFloat(GetSceneUnitScaleMeters()), c.written) << c.what;
    }
}

}  // namespace
