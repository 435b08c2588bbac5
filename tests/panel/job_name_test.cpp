/*
 * Tests for turning a tick count into an eight-character id, turning the host's current scene file
 * into a scene name, and joining the two into a job id. Each table test feeds its cases through
 * one function and labels any failure with the input.
 */
#include "panel/job_name.h"

#include "hostsim/hostsim.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {

// Digits 0 to 25 are written a to z and 26 to 35 are written 0 to 9, least significant first. For
// example, 37*36+1 = 1333 = 1 + 1*36 + 1*1296 gives digits 1,1,1, which is "bbb". Only eight
// digits are kept, so counts wrap modulo 36^8.
TEST(JobName, TickIdIsEightBase36DigitsLeastSignificantFirst)
{
    const struct {
        uint64_t ticks;
        const wchar_t* id;
    } cases[] = {
        {0, L"aaaaaaaa"},
        {25, L"zaaaaaaa"},
        {26, L"0aaaaaaa"},
        {35, L"9aaaaaaa"},
        {36, L"abaaaaaa"},
        {37 * 36 + 1, L"bbbaaaaa"},
        // 36^8 - 1: every digit the highest; 36^8 wraps round to all "a".
        {2821109907455ull, L"99999999"},
        {2821109907456ull, L"aaaaaaaa"},
        {2821109907456ull + 35, L"9aaaaaaa"},
        {~0ull, L"p2q2egcb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TickIdFromCount(c.ticks), c.id) << "ticks " << c.ticks;
}

TEST(JobName, SceneNameComesFromTheSceneFileName)
{
    const struct {
        const wchar_t* fileName;
        const wchar_t* sceneName;
    } cases[] = {
        {L"", L"untitled"},
        {L"Kitchen.max", L"Kitchen"},
        {L"a.b.max", L"a.b"},
        {L".max", L"untitled"},
        {L"Kitchen", L"Kitchen"},
        {L"C:\\scenes\\v2.1/Loft.max", L"Loft"},
        {L"C:\\scenes\\", L"untitled"},
        {L"My:Scene?.max", L"My_Scene_"},
        {L"a\"*<>|b.max", L"a_____b"},
        {L"tab\there\x1f.max", L"tab_here_"},
        {L"scene. .max", L"scene"},
        {L" . .max", L"untitled"},
        {L"Wohnzimmer \u00e4 \u5ba2\u5385, #2.max", L"Wohnzimmer \u00e4 \u5ba2\u5385, #2"},
        // Names Windows keeps for devices, whatever follows after a full stop.
        {L"CON.max", L"CON_"},
        {L"nul.max", L"nul_"},
        {L"Com1.max", L"Com1_"},
        {L"LPT9.max", L"LPT9_"},
        {L"COM\u00b9.max", L"COM\u00b9_"},
        {L"aux.v2.max", L"aux_.v2"},
        {L"PRN .v2.max", L"PRN_ .v2"},
        {L"CONIN$.max", L"CONIN$_"},
        {L"conout$.v2.max", L"conout$_.v2"},
        {L"CONOUT$ .max", L"CONOUT$_"},
        {L"CONSOLE.max", L"CONSOLE"},
        {L"CONIN.max", L"CONIN"},
        {L"COM10.max", L"COM10"},
        {L"my con.max", L"my con"},
    };
    for (const auto& c : cases) {
        // Resetting the simulated host keeps one case's file name from reaching the next.
        hostsim::Reset();
        hostsim::Core().curFileName = c.fileName;
        EXPECT_EQ(GetSceneName(), c.sceneName) << "file name \"" << testing::PrintToString(std::wstring(c.fileName))
                                               << "\"";
    }
}

TEST(JobName, JobIdIsTheSceneNameAndATickId)
{
    hostsim::Reset();
    hostsim::Core().curFileName = L"Kitchen.max";
    const std::wstring id = MakeJobId();
    // Seven letters of "Kitchen", one underscore and eight tick digits.
    ASSERT_EQ(id.size(), 16u) << "Kitchen_ and eight characters";
    EXPECT_EQ(id.substr(0, 8), L"Kitchen_");
    // The tick count comes from the running clock, so only the id's alphabet is checked, not its
    // value.
    EXPECT_EQ(id.find_first_not_of(L"abcdefghijklmnopqrstuvwxyz0123456789", 8), std::wstring::npos)
        << "tick id characters";
}

}  // namespace
