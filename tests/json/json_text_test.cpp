/*
 * Checks the JSON text writers. Floats print like %g with six significant digits, NaN and
 * infinities print as null, and neither the C++ global locale nor the C run-time locale changes
 * the float text. Integers follow the global stream locale and are appended whole or not at all
 * when allocations fail. The rest covers arrays, objects, booleans, string escaping and quoting,
 * member lines and wide-to-UTF-8 conversion. Each test that switches a locale puts the previous
 * one back before it ends.
 */
#include "alloc_failure.h"
#include "json/json_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <locale>
#include <string>

using namespace zv;

namespace {

struct FloatCase {
    float value;
    const wchar_t* text;
    const char* what;
};

TEST(JsonText, FloatsPrintWithSixSignificantDigitsInTheClassicLocale)
{
    const float inf = std::numeric_limits<float>::infinity();
    // Fixed notation holds while the decimal exponent after rounding lies between -4 and 5,
    // exponent form is used otherwise, and trailing zeros are dropped. For example, 1234567 rounds
    // to 1.23457 times 10^6, exponent 6, giving "1.23457e+06", while 99999.95 rounds to 100000,
    // exponent 5, and stays fixed.
    const FloatCase cases[] = {
        {1.0f, L"1", "integral"},
        {0.5f, L"0.5", "a fraction"},
        {123456.0f, L"123456", "six digits stay fixed"},
        {1234567.0f, L"1.23457e+06", "seven digits round into exponent form"},
        {999999.5f, L"1e+06", "rounding reaches the next decade"},
        {999999.4f, L"999999", "just below the decade"},
        {99999.95f, L"100000", "rounds up to six digits, still fixed"},
        {1e6f, L"1e+06", "one million"},
        {0.0001f, L"0.0001", "exponent -4 stays fixed"},
        {0.00001f, L"1e-05", "exponent -5 is written with two digits"},
        {0.000123456789f, L"0.000123457", "six significant digits after leading zeros"},
        // The float nearest 9.999995e-5 is 9.9999946542e-05, below the halfway point.
        {9.999995e-5f, L"9.99999e-05", "just below a rounding boundary"},
        // Exact binary ties: the even last digit wins.
        {1000.125f, L"1000.12", "tie rounds down to even"},
        {100000.5f, L"100000", "tie rounds down to even"},
        {100001.5f, L"100002", "tie rounds up to even"},
        {0.1f, L"0.1", "the float nearest 0.1"},
        {1.0f / 3.0f, L"0.333333", "one third"},
        {-0.0f, L"-0", "negative zero keeps its sign"},
        {-2.5f, L"-2.5", "negative"},
        {16777217.0f, L"1.67772e+07", "2^24, the last exact integer"},
        {-123456789.0f, L"-1.23457e+08", "a big negative integer"},
        {2147483647.0f, L"2.14748e+09", "2^31"},
        {3.4028235e38f, L"3.40282e+38", "the largest float"},
        {1.17549435e-38f, L"1.17549e-38", "the smallest normal float"},
        {1.1754942e-38f, L"1.17549e-38", "the largest denormal"},
        {1.4e-45f, L"1.4013e-45", "the smallest denormal: trailing zeros dropped"},
        {std::nanf(""), L"null", "NaN"},
        {inf, L"null", "infinity"},
        {-inf, L"null", "negative infinity"},
    };
    for (const FloatCase& c : cases)
        EXPECT_EQ(FormatJsonFloat(c.value), c.text) << c.what;
    // Array elements are joined by bare commas with no blanks.
    EXPECT_EQ(FloatsToJsonArray({1234567.0f, 1e-5f, -0.0f, 1.0f / 3.0f}), L"[1.23457e+06,1e-05,-0,0.333333]")
        << "arrays use the same format";
}

// A global locale with a decimal comma must not leak into the float format.
struct CommaPunct : std::numpunct<wchar_t> {
    // A decimal comma with dots grouping every three digits, so -1234567 prints as "-1.234.567"
    // through this facet.
    wchar_t do_decimal_point() const override { return L','; }
    wchar_t do_thousands_sep() const override { return L'.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(JsonText, FloatIgnoresTheGlobalLocale)
{
    // std::locale::global returns the locale it replaces, which is put back right after the call
    // so no later test inherits the comma facet.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    EXPECT_EQ(FormatJsonFloat(1234.5f), L"1234.5");
    std::locale::global(previous);
}

// Integers follow the global stream locale, grouping and all. With each
// allocation failing in turn the text is appended whole or not at all.
TEST(JsonText, AnIntegerFollowsTheStreamLocaleWholeOrNotAtAll)
{
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    std::wstring out;
    // k names the allocation made to fail. When k is 0 or the run did not throw, the whole grouped
    // text must be there; otherwise out must still hold only the "x:" set before the run.
    const auto check = [&](std::uint64_t k, bool threw) {
        const std::string at = "allocation " + std::to_string(k) + " failing";
        if (k && threw) {
            EXPECT_EQ(out, L"x:") << at << ": nothing appended";
        } else {
            EXPECT_EQ(out, L"x:-1.234.567") << at << ": the whole text";
        }
    };
    // The first lambda resets out before each run and the second is the append under test; the
    // returned count is checked below to be nonzero.
    const std::uint64_t failed =
        allocfail::EachAllocationFailing([&] { out = L"x:"; }, [&] { AppendJsonInt(out, -1234567); }, check);
    std::locale::global(previous);
    EXPECT_GT(failed, 0u) << "allocations were failed";

    std::wstring classic;
    AppendJsonInt(classic, -1234567);
    EXPECT_EQ(classic, L"-1234567") << "the classic locale";
}

// The run-time library's locale, which printf follows, must not leak in either.
TEST(JsonText, FloatIgnoresTheRunTimeLibraryLocale)
{
    // setlocale with a null name only queries, and its result may be overwritten by the next
    // setlocale call, so it is copied into saved first; a null result falls back to "C".
    const char* current = std::setlocale(LC_ALL, nullptr);
    const std::string saved = current ? current : "C";
    if (!std::setlocale(LC_ALL, "German"))
        GTEST_SKIP() << "no decimal-comma locale in this run-time library";
    wchar_t printed[16];
    // Printing 1.5 through swprintf shows whether the switched locale really uses a decimal comma;
    // every text is taken before the locale is restored.
    std::swprintf(printed, 16, L"%g", 1.5);
    const std::wstring commaText = printed;
    const std::wstring floatText = FormatJsonFloat(1234.5f);
    const std::wstring colorText = FormatJsonColor(0.5f, 1, 0.25f);
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(commaText, L"1,5") << "the locale really has a decimal comma";
    EXPECT_EQ(floatText, L"1234.5");
    EXPECT_EQ(colorText, L"[0.5,1,0.25]");
}

TEST(JsonText, VectorsAndArrays)
{
    EXPECT_EQ(FormatJsonColor(1, 0.5f, 0), L"[1,0.5,0]");
    EXPECT_EQ(FormatJsonPoint3(-1, 2.25f, 1e7f), L"[-1,2.25,1e+07]");
    // The fourth quaternion argument is written first: (0, 0, 0, 1) becomes [1,0,0,0].
    EXPECT_EQ(FormatJsonQuat(0, 0, 0, 1), L"[1,0,0,0]");
    EXPECT_EQ(FloatsToJsonArray({}), L"[]");
    EXPECT_EQ(FloatsToJsonArray({0.25f, 2}), L"[0.25,2]");
    EXPECT_EQ(FloatsToJsonArray({std::nanf("")}), L"[null]");
    EXPECT_EQ(JoinJsonArrayRaw({}), L"[]");
    EXPECT_EQ(JoinJsonArrayRaw({L"1", L"2"}), L"[1,2]");
    EXPECT_EQ(JoinJsonArrayRaw({L"true", L"\"a\""}), L"[true,\"a\"]");
    EXPECT_EQ(JoinJsonObjectRaw({}), L"{}");
    // Keys are not checked for repeats; both members are kept in order.
    EXPECT_EQ(JoinJsonObjectRaw({L"\"a\":1", L"\"a\":true"}), L"{\"a\":1,\"a\":true}") << "repeated keys kept";
    EXPECT_EQ(FormatJsonBool(true), L"true");
    EXPECT_EQ(FormatJsonBool(false), L"false");
}

TEST(JsonText, EscapingCoversControlCharactersOnly)
{
    EXPECT_EQ(EscapeJsonString(std::wstring(L"\t\"\\") + L'\x01'), L"\\t\\\"\\\\\\u0001");
    EXPECT_EQ(EscapeJsonString(L"a\nb\rc"), L"a\\nb\\rc");
    EXPECT_EQ(EscapeJsonString(std::wstring(1, L'\x1f')), L"\\u001f");
    // Characters from 0x7f up, including a lone surrogate, pass through unchanged.
    EXPECT_EQ(EscapeJsonString(L"\u00e9/\x7f\xd800"), L"\u00e9/\x7f\xd800");
    EXPECT_EQ(EscapeJsonString(std::wstring(L"a\0b", 3)), L"a\\u0000b");
    EXPECT_EQ(QuoteJsonString(L"say \"hi\""), L"\"say \\\"hi\\\"\"");
    EXPECT_EQ(QuoteJsonString(L""), L"\"\"");
}

TEST(JsonText, MembersAndLines)
{
    EXPECT_EQ(MakeJsonMember(L"gamma", L"2.2"), L"\"gamma\":2.2");
    // The key is placed between quotes as given, with no escaping.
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
