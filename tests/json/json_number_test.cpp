/*
 * Checks the number readers against tables of texts. IsJsonNumber must accept a whole text only
 * when it follows the strict JSON number grammar and its value fits a double. ParseLeadingFloat
 * and ParseLeadingInt32 read a number at the start of a text and report whether they read one.
 * Each row holds a text and its expected outcome, and each failure message names the text.
 */
#include "json/json_number.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {

TEST(JsonNumber, OnlyTextsAJsonReaderTakesAsOneNumber)
{
    struct Case {
        const wchar_t* text;
        bool number;
    };
    // The rejected rows cover a leading zero before digits, a bare or trailing dot, an exponent
    // without digits, a plus sign, blanks at either end and trailing text; "1e-005" shows that
    // leading zeros in the exponent are allowed.
    const Case cases[] = {
        {L"0", true},    {L"2", true},   {L"-17", true},   {L"0.5", true},    {L"1e-005", true}, {L"2.5E+3", true},
        {L"-0.0", true}, {L"", false},   {L"-", false},    {L"01", false},    {L".5", false},    {L"5.", false},
        {L"1e", false},  {L"+1", false}, {L" 1", false},   {L"1 ", false},    {L"1,2", false},   {L"#color", false},
        {L"nan", false}, {L"1}", false}, {L"0x10", false}, {L"1.5.2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsJsonNumber(c.text), c.number) << "text: '" << std::string(c.text, c.text + wcslen(c.text)) << "'";
}

// A reader that takes a number as a double either refuses these or reads
// something else (infinity, 0): they are no numbers to write.
TEST(JsonNumber, OnlyNumbersThatFitADouble)
{
    struct Case {
        const wchar_t* text;
        bool number;
    };
    // A zero mantissa is accepted with any exponent, so "0e999" passes, while "1e-999", a nonzero
    // value below the smallest denormal, fails; the 30-digit integer passes because it is far
    // below the double maximum.
    const Case cases[] = {
        {L"1e999", false},
        {L"-1e999", false},
        {L"1E+309", false},
        {L"1.8e308", false},
        {L"1e-999", false},
        {L"-0.5e-400", false},
        {L"1.7976931348623157e308", true},
        {L"-1.7e308", true},
        {L"2.2250738585072014e-308", true},
        {L"0e999", true},
        {L"0.000e-999", true},
        {L"123456789012345678901234567890", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsJsonNumber(c.text), c.number) << "text: " << testing::PrintToString(std::wstring(c.text));
}

TEST(JsonNumber, LeadingFloatOfAText)
{
    struct Case {
        const wchar_t* text;
        bool read;
        float value;  // kept at -1 when nothing is read
    };
    // Leading blanks are skipped and trailing text is ignored, so "  1.8xyz" reads 1.8; for an
    // empty, non-numeric or out-of-range text the value keeps its preset -1.
    const Case cases[] = {
        {L"2.5", true, 2.5f}, {L"  1.8xyz", true, 1.8f}, {L"-3", true, -3.0f},  {L"abc", false, -1.0f},
        {L"", false, -1.0f},  {L"1e999", false, -1.0f},  {L"|2", false, -1.0f},
    };
    for (const Case& c : cases) {
        float value = -1.0f;
        EXPECT_EQ(ParseLeadingFloat(c.text, value), c.read) << "read: " << testing::PrintToString(std::wstring(c.text));
        EXPECT_FLOAT_EQ(value, c.value) << "value: " << testing::PrintToString(std::wstring(c.text));
    }
}

TEST(JsonNumber, LeadingInt32OfAText)
{
    struct Case {
        const wchar_t* text;
        bool read;
        int32_t value;  // kept at 7 when nothing is read
    };
    // Either sign is taken; "2147483648", one past INT32_MAX, is refused rather than wrapped, and
    // a lone "-" reads nothing.
    const Case cases[] = {
        {L"12", true, 12},
        {L" -3 objects", true, -3},
        {L"+4", true, 4},
        {L"2147483647", true, INT32_MAX},
        {L"-2147483648", true, INT32_MIN},
        {L"2147483648", false, 7},
        {L"99999999999999999999", false, 7},
        {L"", false, 7},
        {L"x1", false, 7},
        {L"-", false, 7},
    };
    for (const Case& c : cases) {
        int32_t value = 7;
        EXPECT_EQ(ParseLeadingInt32(c.text, value), c.read) << "read: " << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(value, c.value) << "value: " << testing::PrintToString(std::wstring(c.text));
    }
}

}  // namespace
