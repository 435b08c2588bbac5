/*
 * Checks SanitizeName, SafeMaterialName and NameHash with tables of cases, each run through a
 * single call. SanitizeName is probed one UTF-16 unit at a time on each side of every boundary
 * between kept and replaced ranges. It is then checked for how runs of replaced characters and
 * underscores collapse and how the ends are trimmed. SafeMaterialName is checked at the length
 * where a name is cut and given a hash suffix, and NameHash against fixed check values.
 */
#include "scene/safe_names.h"

#include <gtest/gtest.h>

#include <string>

using namespace zv;

namespace {

// Appends piece to itself times times, so a zero or negative count gives an empty string.
std::wstring Repeat(const std::wstring& piece, int times)
{
    std::wstring out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

TEST(SafeNames, EveryUnitOnEachSideOfARangeBoundary)
{
    // Entries come in neighbouring pairs such as 0x2C and 0x2D, one inside a kept range and one
    // outside it; both lone surrogate ends, 0xD800 and 0xDFFF, are replaced.
    const struct {
        unsigned unit;
        bool kept;
    } cases[] = {
        {0x00, false},   {0x09, false},   {0x20, false},   {0x2C, false},   {0x2D, true},    {0x2E, false},
        {0x2F, false},   {0x30, true},    {0x39, true},    {0x3A, false},   {0x40, false},   {0x41, true},
        {0x5A, true},    {0x5B, false},   {0x5E, false},   {0x5F, true},    {0x60, false},   {0x61, true},
        {0x7A, true},    {0x7B, false},   {0x7F, false},   {0xA0, false},   {0xBF, false},   {0xC0, true},
        {0xD6, true},    {0xD7, false},   {0xD8, true},    {0xF6, true},    {0xF7, false},   {0xF8, true},
        {0x1FFF, true},  {0x2000, false}, {0x2BFF, false}, {0x2C00, true},  {0x2FFF, true},  {0x3000, false},
        {0x303F, false}, {0x3040, true},  {0xD7FF, true},  {0xD800, false}, {0xDFFF, false}, {0xF8FF, false},
        {0xF900, true},  {0xFDFF, true},  {0xFE00, false}, {0xFE6F, false}, {0xFE70, true},  {0xFEFF, true},
        {0xFF00, false}, {0xFF0F, false}, {0xFF10, true},  {0xFF19, true},  {0xFF1A, false}, {0xFF20, false},
        {0xFF21, true},  {0xFF3A, true},  {0xFF3B, false}, {0xFF40, false}, {0xFF41, true},  {0xFF5A, true},
        {0xFF5B, false}, {0xFF65, false}, {0xFF66, true},  {0xFFEF, true},  {0xFFF0, false}, {0xFFFF, false},
    };
    for (const auto& c : cases) {
        const std::wstring unit(1, static_cast<wchar_t>(c.unit));
        // Wrapping the unit in "a" and "b" keeps a replaced unit from being leading or trailing,
        // so 0x2E must give exactly "a_b".
        const std::wstring expected = c.kept ? L"a" + unit + L"b" : L"a_b";
        EXPECT_EQ(SanitizeName(L"a" + unit + L"b"), expected) << "U+" << std::hex << c.unit;
    }
}

// Runs of replaced characters and underscores become one underscore, so "a_ _b" gives "a_b". A
// leading underscore survives ("  lead" gives "_lead") but a trailing one is dropped ("trail !_"
// gives "trail"). A surrogate pair counts as one replaced character and merges with the blanks
// around it.
TEST(SafeNames, UnderscoreRunsAndEnds)
{
    const struct {
        const wchar_t* name;
        const wchar_t* sanitized;
    } cases[] = {
        {L"", L""},
        {L"Wood", L"Wood"},
        {L"Old Wood #2", L"Old_Wood_2"},
        {L"Brick!", L"Brick"},
        {L"###", L""},
        {L"a  b", L"a_b"},
        {L"a_ _b", L"a_b"},
        {L"a____b", L"a_b"},
        {L"_lead", L"_lead"},
        {L"  lead", L"_lead"},
        {L"__lead__", L"_lead"},
        {L"trail !_", L"trail"},
        {L"a-b_c", L"a-b_c"},
        {L"Holz \u00C4pfel \u6728", L"Holz_\u00C4pfel_\u6728"},
        {L"\u6728\u3001\u6750", L"\u6728_\u6750"},  // ideographic comma
        {L"smile \xD83D\xDE00 x", L"smile_x"},      // a surrogate pair
    };
    for (const auto& c : cases)
        EXPECT_EQ(SanitizeName(c.name), c.sanitized) << c.name;
}

TEST(SafeNames, LongNamesAreCutAndCarryTheHashOfTheNameAsGiven)
{
    // The limit is counted in UTF-8 bytes: 56 ASCII letters fit, and 57 are cut to 49 plus a
    // 7-character suffix, 56 bytes again. Each Cyrillic letter takes two bytes, so 28 letters (56
    // bytes) fit and 29 keep 24 letters (48 bytes) plus the suffix.
    const std::wstring a56 = Repeat(L"a", 56), a57 = Repeat(L"a", 57), a49 = Repeat(L"a", 49);
    const std::wstring zhe28 = Repeat(L"\u0436", 28), zhe29 = Repeat(L"\u0436", 29), zhe24 = Repeat(L"\u0436", 24);
    // With the cut after 49 units the kept part would end in "_" or a blank; the expected result
    // has 48 letters and one underscore before the hash, so no doubled underscore appears.
    const std::wstring cutAtUnderscore = Repeat(L"a", 48) + L"_" + Repeat(L"b", 8);
    const std::wstring blankAtCut = Repeat(L"a", 48) + L" " + Repeat(L"b", 8);
    const struct {
        const char* label;
        std::wstring name;
        std::wstring safe;
    } cases[] = {
        {"empty", L"", L""},
        {"only replaced characters", L"###", L""},
        {"56 bytes stay whole", a56, a56},
        {"57 bytes: 49 kept", a57, a49 + L"_a865be"},
        {"hash of the unsanitised name", a57 + L"!", a49 + L"_b51d9f"},
        {"28 Cyrillic letters stay whole", zhe28, zhe28},
        {"29 Cyrillic letters: 24 kept", zhe29, zhe24 + L"_e13dc3"},
        {"underscore at the cut", cutAtUnderscore, Repeat(L"a", 48) + L"_536744"},
        {"blank at the cut", blankAtCut, Repeat(L"a", 48) + L"_b39805"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeMaterialName(c.name), c.safe) << c.label;
}

TEST(SafeNames, HashCheckValues)
{
    // The hash is always six lowercase hex digits, even for the empty name, and the 57-letter
    // value matches the suffix expected above.
    EXPECT_EQ(NameHash(L""), L"001505") << "empty";
    EXPECT_EQ(NameHash(L"abc"), L"885c8b") << "abc";
    EXPECT_EQ(NameHash(Repeat(L"a", 57)), L"a865be") << "57 letters";
}

}  // namespace
