/*
 * Tests the integer reader that returns an integer parameter as it is and a float parameter
 * truncated toward zero. It falls back to the caller's value for other types, missing names,
 * non-finite floats, and floats outside the int32 range. The case table covers both range edges.
 */
#include "hostparams/param_int_read.h"

#include <hostsim/hostsim.h>

#include <gtest/gtest.h>

#include <limits>

using namespace zv;

namespace {

struct IntReadCase {
    const char* what;
    ParamType2 type;
    hostsim::Entry value;
    int32_t expected;  // with the fallback 7
};

TEST(ReadIntOrFloatParam, IntegersAsTheyAreFloatsTruncatedEverythingElseTheFallback)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Floats between 2^31 and 2^32 are 256 apart and those just below 2^31 are 128 apart. So
    // 2147483520 is the largest accepted value and -2147483904 the first rejected one below -2^31.
    // -2^31 itself fits exactly.
    const IntReadCase cases[] = {
        {"integer", TYPE_INT, hostsim::I(-12), -12},
        {"integer 0 is not the fallback", TYPE_INT, hostsim::I(0), 0},
        {"float truncated down", TYPE_FLOAT, hostsim::F(3.9f), 3},
        {"negative float truncated toward zero", TYPE_FLOAT, hostsim::F(-3.9f), -3},
        {"largest float below 2^31", TYPE_FLOAT, hostsim::F(2147483520.0f), 2147483520},
        {"float -2^31 fits", TYPE_FLOAT, hostsim::F(-2147483648.0f), std::numeric_limits<int32_t>::min()},
        {"float 2^31 is out of range", TYPE_FLOAT, hostsim::F(2147483648.0f), 7},
        {"float below -2^31 is out of range", TYPE_FLOAT, hostsim::F(-2147483904.0f), 7},
        {"huge float", TYPE_FLOAT, hostsim::F(1e30f), 7},
        {"NaN", TYPE_FLOAT, hostsim::F(nan), 7},
        {"infinity", TYPE_FLOAT, hostsim::F(inf), 7},
        {"minus infinity", TYPE_FLOAT, hostsim::F(-inf), 7},
        {"boolean", TYPE_BOOL, hostsim::I(1), 7},
        {"text", TYPE_STRING, hostsim::S(L"5"), 7},
    };
    for (const IntReadCase& c : cases) {
        hostsim::Reset();
        Texmap* map = hostsim::MakeClass<Texmap>(L"TestMap");
        hostsim::Block(map).Add(L"n", c.type, c.value);
        EXPECT_EQ(ReadIntOrFloatParam(map, L"n", 7), c.expected) << c.what;
    }
    // A map with no block at all also gives the fallback.
    hostsim::Reset();
    Texmap* bare = hostsim::MakeClass<Texmap>(L"TestMap");
    EXPECT_EQ(ReadIntOrFloatParam(bare, L"n", 7), 7) << "missing";
}

}  // namespace
