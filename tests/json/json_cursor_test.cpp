#include "json/json_cursor.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {

TEST(JsonCursor, ExpectReadStringAndReadValue)
{
    const std::wstring text = L"  x \"a\\u0041\" 12.5e3 , true]";
    JsonCursor cursor(text);
    EXPECT_FALSE(cursor.Expect(L'y'));
    EXPECT_EQ(cursor.pos, 2u);  // white space skipped, left on the x
    EXPECT_TRUE(cursor.Expect(L'x'));
    std::wstring value;
    bool isString = false;
    EXPECT_TRUE(cursor.ReadValue(value, isString));
    EXPECT_TRUE(isString);
    EXPECT_EQ(value, L"aA");
    EXPECT_TRUE(cursor.ReadValue(value, isString));
    EXPECT_FALSE(isString);
    EXPECT_EQ(value, L"");
    EXPECT_TRUE(cursor.Expect(L','));
    EXPECT_TRUE(cursor.ReadValue(value, isString));
    EXPECT_TRUE(cursor.Expect(L']'));
    EXPECT_TRUE(cursor.ReadValue(value, isString));  // end of text is no failure
    EXPECT_FALSE(cursor.failed);

    JsonCursor notString(text);
    EXPECT_FALSE(notString.ReadString(value));
    EXPECT_TRUE(notString.failed);
    EXPECT_FALSE(notString.Expect(L'"'));  // failed is never cleared, Expect never sets it
    EXPECT_TRUE(notString.failed);
}

}  // namespace
