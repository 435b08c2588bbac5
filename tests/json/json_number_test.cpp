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
    const Case cases[] = {
        {L"0", true},       {L"2", true},         {L"-17", true},      {L"0.5", true},    {L"1e-005", true},
        {L"2.5E+3", true},  {L"-0.0", true},      {L"", false},        {L"-", false},     {L"01", false},
        {L".5", false},     {L"5.", false},       {L"1e", false},      {L"+1", false},    {L" 1", false},
        {L"1 ", false},     {L"1,2", false},      {L"#color", false},  {L"nan", false},   {L"1}", false},
        {L"0x10", false},   {L"1.5.2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsJsonNumber(c.text), c.number) << "text: '" << std::string(c.text, c.text + wcslen(c.text)) << "'";
}

}  // namespace
