/*
 * Checks the ASCII text helpers: lower-casing, prefix and suffix tests, case-free equality for
 * wide and narrow strings, and a case-free key computed in one pass that also returns the length
 * it scanned. It also checks trimming of a given set of blanks and recognition of Windows device
 * names.
 */
#include "json/text_utils.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {

TEST(ToLowerCopy, LowersAsciiAndKeepsTheRest) { EXPECT_EQ(ToLowerCopy(L"Diffuse_Color 2"), L"diffuse_color 2"); }

// The one-pass hash of a null-ended text, with the length it found.
bool KeyedAs(const wchar_t* text, const wchar_t* same, size_t length)
{
    size_t found = 0;
    size_t other = 0;
    // Only the first text's length is compared; the second call's length lands in other and is
    // ignored.
    const size_t key = SampledKeyNoCase(text, found);
    return key == SampledKeyNoCase(same, other) && found == length;
}

TEST(TextUtils, PrefixSuffixAndCaseFreeEquality)
{
    // Each row calls its helper while the table is built. The key rows require a change at the
    // first, middle or last of five characters to change the key, and require the key of "map\0On"
    // to stop at the null with length 3.
    const struct {
        const char* what;
        bool got;
        bool expected;
    } cases[] = {
        {"prefix", StartsWith(L"texmapOn", L"texmap"), true},
        {"prefix is case-sensitive", StartsWith(L"TexmapOn", L"texmap"), false},
        {"prefix longer than the text", StartsWith(L"map", L"maps"), false},
        {"empty prefix", StartsWith(L"", L""), true},
        {"narrow prefix", StartsWith(std::string("/jobs/7"), "/jobs/"), true},
        {"suffix", EndsWith(L"bumpMap", L"Map"), true},
        {"suffix longer than the text", EndsWith(L"ap", L"map"), false},
        {"narrow suffix", EndsWith(std::string("/jobs/7/assets"), "/assets"), true},
        {"equal but for case", EqualsNoCase(L"mapEnabled", L"MAPENABLED"), true},
        {"one is a prefix of the other", EqualsNoCase(L"mapEnabled", L"mapEnabledX"), false},
        {"narrow header names", EqualsNoCase(std::string("Content-Length"), "content-length"), true},
        {"narrow, different", EqualsNoCase(std::string("Location"), "Locatiom"), false},
        {"key and length of texts equal but for case", KeyedAs(L"Base_Color", L"BASE_COLOR", 10), true},
        {"key and length of an empty text", KeyedAs(L"", L"", 0), true},
        {"key and length of one character", KeyedAs(L"A", L"a", 1), true},
        {"key of a text stops at its null", KeyedAs(L"map\0On", L"map", 3), true},
        {"key of a longer text", KeyedAs(L"map", L"mapOn", 3), false},
        {"key of another first character", KeyedAs(L"aBcDe", L"xBcDe", 5), false},
        {"key of another middle character", KeyedAs(L"aBcDe", L"aBxDe", 5), false},
        {"key of another last character", KeyedAs(L"aBcDe", L"aBcDx", 5), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}

// Case-free names fold by a table: each letter A-Z to its lower case, and
// every other character of a name (digits, "_") to itself.
TEST(TextUtils, EveryLetterFoldsToItsLowerCaseAndDigitsAndUnderscoreToThemselves)
{
    const std::wstring upper = L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
    const std::wstring lower = L"abcdefghijklmnopqrstuvwxyz0123456789_";
    for (size_t i = 0; i < upper.size(); ++i) {
        const std::wstring one(1, upper[i]);
        const std::string label = "character " + std::string(1, static_cast<char>(upper[i]));
        EXPECT_EQ(ToLowerCopy(one), std::wstring(1, lower[i])) << label << ": folded";
        // The folded character is checked inside a longer mixed-case name, and again through the
        // narrow overload.
        EXPECT_TRUE(EqualsNoCase(L"map" + one + L"On", L"MAP" + std::wstring(1, lower[i]) + L"ON")) << label;
        EXPECT_TRUE(
            EqualsNoCase(std::string(1, static_cast<char>(upper[i])), std::string(1, static_cast<char>(lower[i]))))
            << label << ": narrow";
        EXPECT_TRUE(KeyedAs(one.c_str(), std::wstring(1, lower[i]).c_str(), 1)) << label << ": key";
    }
}

TEST(TextUtils, TrimCutsOnlyTheGivenBlanksAtBothEnds)
{
    EXPECT_EQ(Trim(L" \tC:\\maps\\a b.png\r\n", L" \t\r\n"), L"C:\\maps\\a b.png");
    EXPECT_EQ(Trim(L" \t\r\n", L" \t\r\n"), L"");
    // Only characters in the given set are cut: with " \t" the trailing "\r" stays and shields the
    // blank before it.
    EXPECT_EQ(Trim(std::string(" x \r"), " \t"), "x \r");
    EXPECT_EQ(Trim(std::string(""), " \t"), "");
}

TEST(TextUtils, WindowsDeviceNamesInAnyCaseBeforeTheFirstDot)
{
    for (const wchar_t* name :
         {L"CON", L"prn", L"Aux", L"nul.fbx", L"NUL .x", L"COM0", L"com9.tar.gz", L"LPT0", L"lpt9 ", L"COM\u00b9",
          L"LPT\u00b3.zip", L"CON.", L"CONIN$", L"conout$", L"Conin$.max", L"CONOUT$ .fbx", L"conin$ ", L"CONOUT$."})
        EXPECT_TRUE(IsWindowsDeviceName(name)) << "device " << name;
    for (const wchar_t* name : {L"", L"CONSOLE", L"NULL", L"COM", L"COM10", L"LPT\u00b4", L"xCON", L"a.CON", L"CONIN",
                                L"CONOUT", L"CONERR$", L"CONIN$$", L"xCONOUT$", L"a.CONIN$", L"CON$"})
        EXPECT_FALSE(IsWindowsDeviceName(name)) << "not a device " << name;
}

}  // namespace
