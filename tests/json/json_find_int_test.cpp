/*
 * Tests JsonFindInt, which scans the text for the first quoted key, then spaces, tabs and a colon,
 * and reads the integer that starts there, clamped to the int32 range. The cases show that a
 * newline before the colon ends the match, that a fraction or exponent is cut off, that a quoted
 * value or a missing number is refused, that only the first occurrence of the key text counts even
 * when it is a value, and that 99999999999 clamps to 2147483647.
 */
#include "json/json_find_int.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {

TEST(JsonFindInt, PlainTextScanOfTheFirstOccurrence)
{
    const struct {
        const wchar_t* text;
        bool found;
        int32_t value;
    } cases[] = {
        {L"{\"balance\":12}", true, 12},
        {L"{\"balance\" \t: \t-7}", true, -7},
        {L"{\"balance\":+5}", true, 5},
        {L"{\"balance\":12.7}", true, 12},
        {L"{\"balance\":1e3}", true, 1},
        {L"{\"balance\":\"7\"}", false, 0},
        {L"{\"balance\"\n:7}", false, 0},
        {L"{\"balance\":}", false, 0},
        {L"{\"balance\":-}", false, 0},
        {L"{\"balance\":", false, 0},
        {L"{\"other\":1}", false, 0},
        {L"{\"x\":\"balance\",\"balance\":3}", false, 0},  // only the first occurrence counts
        {L"{\"balance\":99999999999}", true, 2147483647},
        {L"{\"balance\":-99999999999}", true, -2147483647 - 1},
    };
    for (const auto& c : cases) {
        // Each case starts from 0 and every failing case expects 0, so a miss leaves value at 0
        // here.
        int32_t value = 0;
        EXPECT_EQ(JsonFindInt(c.text, L"balance", value), c.found) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

}  // namespace
