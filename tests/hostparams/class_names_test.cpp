/*
 * Checks which class name is reported for a map and which texture maps count as bitmap-like. A
 * real bitmap map is recognised by its class id. Any other map is judged only by its non-localised
 * class name, against the exact set of names the table accepts.
 */
#include "hostparams/class_names.h"

#include <hostsim/hostsim.h>

#include <gtest/gtest.h>

using namespace zv;

namespace {

class ClassNames : public ::testing::Test {
protected:
    void SetUp() override { hostsim::Reset(); }
};

TEST_F(ClassNames, BitmapLikeMapsByClassIdOrNonLocalisedName)
{
    BitmapTex* bitmap = hostsim::Make<BitmapTex>();
    EXPECT_EQ(GetClassNameString(bitmap), L"Bitmap");  // recognised by its class id, not its name
    EXPECT_TRUE(IsBitmapTexmap(bitmap));

    const struct {
        const wchar_t* className;
        bool bitmap;
    } cases[] = {
        {L"VRayBitmap", true},      {L"CoronaBitmap", true},
        {L"__ CoronaBitmap", true}, {L"vrayhdri", true},
        {L"VRayHDRI", true},        {L"CoronaBitmap2", false},
        {L"CoronaBitmap ", false},  {L"Corona_Bitmap", false},
        {L"Bitmap", false},         {L"", false},
    };
    // A plain map whose class name is "Bitmap" is not bitmap-like: that name counts only on the
    // bitmap type above. Near misses such as a trailing space or "CoronaBitmap2" are refused as
    // well.
    for (const auto& c : cases)
        EXPECT_EQ(IsBitmapTexmap(hostsim::MakeClass<Texmap>(c.className)), c.bitmap) << c.className;
    EXPECT_FALSE(IsBitmapTexmap(nullptr));
}

TEST_F(ClassNames, ClassNameIsTheNonLocalisedOne)
{
    EXPECT_EQ(GetClassNameString(hostsim::MakeClass<Mtl>(L"CoronaPhysicalMtl")), L"CoronaPhysicalMtl");
}

}  // namespace
