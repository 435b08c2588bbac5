#include "json/json_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zv;

namespace {

struct FloatCase {
    float value;
    const wchar_t* text;
};

TEST(JsonText, FloatsPrintWithSixSignificantDigitsInTheClassicLocale)
{
    const float inf = std::numeric_limits<float>::infinity();
    const FloatCase cases[] = {
        {1.0f, L"1"},
        {0.5f, L"0.5"},
        {123456.0f, L"123456"},
        {1234567.0f, L"1.23457e+06"},
        {999999.5f, L"1e+06"},
        {1e6f, L"1e+06"},
        {0.0001f, L"0.0001"},
        {0.00001f, L"1e-05"},
        {0.1f, L"0.1"},
        {1.0f / 3.0f, L"0.333333"},
        {-0.0f, L"-0"},
        {-2.5f, L"-2.5"},
        {std::nanf(""), L"null"},
        {inf, L"null"},
        {-inf, L"null"},
    };
    for (const FloatCase& c : cases)
        EXPECT_EQ(FormatJsonFloat(c.value), c.text) << c.text;
}

// A global locale with a decimal comma must not leak into the float format.
struct CommaPunct : std::numpunct<wchar_t> {
    wchar_t do_decimal_point() const override { return L','; }
    wchar_t do_thousands_sep() const override { return L'.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(JsonText, FloatIgnoresTheGlobalLocale)
{
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    EXPECT_EQ(FormatJsonFloat(1234.5f), L"1234.5");
    std::locale::global(previous);
}

TEST(JsonText, VectorsAndArrays)
{
    EXPECT_EQ(FormatJsonColor(1, 0.5f, 0), L"[1,0.5,0]");
    EXPECT_EQ(FormatJsonPoint3(-1, 2.25f, 1e7f), L"[-1,2.25,1e+07]");
    EXPECT_EQ(FormatJsonQuat(0, 0, 0, 1), L"[1,0,0,0]");
    EXPECT_EQ(FloatsToJsonArray({}), L"[]");
    EXPECT_EQ(FloatsToJsonArray({0.25f, 2}), L"[0.25,2]");
    EXPECT_EQ(FloatsToJsonArray({std::nanf("")}), L"[null]");
    EXPECT_EQ(JoinJsonArrayRaw({}), L"[]");
    EXPECT_EQ(JoinJsonArrayRaw({L"1", L"2"}), L"[1,2]");
    EXPECT_EQ(JoinJsonArrayRaw({L"true", L"\"a\""}), L"[true,\"a\"]");
    EXPECT_EQ(JoinJsonObjectRaw({}), L"{}");
    EXPECT_EQ(JoinJsonObjectRaw({L"\"a\":1", L"\"a\":true"}), L"{\"a\":1,\"a\":true}") << "repeated keys kept";
    EXPECT_EQ(FormatJsonBool(true), L"true");
    EXPECT_EQ(FormatJsonBool(false), L"false");
}

TEST(JsonText, EscapingCoversControlCharactersOnly)
{
    EXPECT_EQ(EscapeJsonString(std::wstring(L"\t\"\\") + L'\x01'), L"\\t\\\"\\\\\\u0001");
    EXPECT_EQ(EscapeJsonString(L"a\nb\rc"), L"a\\nb\\rc");
    EXPECT_EQ(EscapeJsonString(std::wstring(1, L'\x1f')), L"\\u001f");
    EXPECT_EQ(EscapeJsonString(L"\u00e9/\x7f\xd800"), L"\u00e9/\x7f\xd800");
    EXPECT_EQ(EscapeJsonString(std::wstring(L"a\0b", 3)), L"a\\u0000b");
    EXPECT_EQ(QuoteJsonString(L"say \"hi\""), L"\"say \\\"hi\\\"\"");
    EXPECT_EQ(QuoteJsonString(L""), L"\"\"");
}

TEST(JsonText, MembersAndLines)
{
    EXPECT_EQ(MakeJsonMember(L"gamma", L"2.2"), L"\"gamma\":2.2");
    EXPECT_EQ(MakeJsonMember(L"a\"b", L"1"), L"\"a\"b\":1");
    EXPECT_EQ(JoinJsonLines({L"\"a\":1", L"\"b\":2"}, L"  "), L"  \"a\":1,\n  \"b\":2");
    EXPECT_EQ(JoinJsonLines({}, L"  "), L"");
}

TEST(JsonText, Utf8WithoutByteOrderMark)
{
    EXPECT_EQ(ToUtf8(L"\u00e4"), "\xC3\xA4");
    EXPECT_EQ(ToUtf8(L""), "");
    EXPECT_EQ(ToUtf8(std::wstring(L"a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(ToUtf8(L"\U0001F600"), "\xF0\x9F\x98\x80");
}

}  // namespace
