/*
 * Checks that Utf8Blocks, fed wide pieces by Append, holds exactly the UTF-8 that ToUtf8 gives for
 * the whole concatenated text. The check runs through Size, ToString and WriteTo for empty, mixed
 * and multi-megabyte inputs. It also checks that WriteTo reports a stream already in a failed
 * state.
 */
#include "json/json_text.h"
#include "json/utf8_blocks.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace zv;

namespace {

// The pieces, converted one by one, must give exactly the bytes of the whole
// text converted at once, across block ends too.
TEST(Utf8Blocks, PiecesGiveTheBytesOfTheWholeText)
{
    struct PiecesCase {
        const char* what;
        std::vector<std::wstring> pieces;
    };
    const std::wstring big(3u << 20, L'\u00e4');  // 6 MB of two-byte characters: more than one block
    // The last case is 200000 pieces of 9 bytes each (three ASCII characters and two three-byte
    // euro signs), 1,800,000 bytes in all.
    const PiecesCase cases[] = {
        {"nothing", {}},
        {"empty pieces", {L"", L""}},
        {"ASCII", {L"{\n  \"a\": 1", L",\n", L"  \"b\": [1,2]\n}"}},
        {"two- and three-byte characters", {L"\"\u00e4\"", L"\"\u20ac\u4e2d\""}},
        {"a surrogate pair inside a piece", {L"\"\xd83d\xde00\"", L","}},
        {"ASCII and other characters in turn", {L"a\u00e4b\u20acc\xd83d\xde00 d", L"\u00e4", L"e"}},
        {"the last ASCII character and the first other one", {L"\x7f\x80\x7f"}},
        {"lone surrogates between ASCII", {L"a\xd800 b", L"\xdc00x", L"\xdbff"}},
        {"a piece larger than a block", {L"[", big, L"]"}},
        {"a long ASCII piece that fits a block once measured", {L"[", std::wstring(2u << 20, L'a'), L"]"}},
        {"many pieces past a block end", std::vector<std::wstring>(200000, L"\"\u20ac\u20ac\",")},
    };
    for (const PiecesCase& c : cases) {
        Utf8Blocks blocks;
        std::wstring whole;
        for (const std::wstring& piece : c.pieces) {
            EXPECT_TRUE(blocks.Append(piece)) << c.what;
            whole += piece;
        }
        const std::string expected = ToUtf8(whole);
        EXPECT_EQ(blocks.Size(), expected.size()) << c.what;
        // EXPECT_TRUE on the comparison prints only the label on failure, not megabytes of text.
        EXPECT_TRUE(blocks.ToString() == expected) << c.what;
        std::ostringstream out;
        EXPECT_TRUE(blocks.WriteTo(out)) << c.what;
        EXPECT_TRUE(out.str() == expected) << c.what << ": written in order";
    }
}

TEST(Utf8Blocks, AFailedStreamIsReported)
{
    Utf8Blocks blocks;
    ASSERT_TRUE(blocks.Append(L"text"));
    std::ostringstream out;
    // badbit is set before writing, so WriteTo must return false.
    out.setstate(std::ios::badbit);
    EXPECT_FALSE(blocks.WriteTo(out));
}

}  // namespace
