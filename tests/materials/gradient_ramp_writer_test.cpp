/*
 * Checks CollectGradientRampParams: plain rows from the parameter block first, then a keys member
 * parsed from the text answer of a script the writer runs. Answer registers the reply for any
 * script containing getSubAnim. The tests inspect the parsing of that reply, sorting by position
 * that keeps the script's order on ties, and how the script finds the map: by animation handle, by
 * escaped name, or not at all when neither exists.
 */
#include "materials/gradient_ramp_writer.h"

#include "writer_test_support.h"

using namespace zv;

namespace {

using namespace writertest;
using hostsim::ScriptAnswer;

class GradientRampWriterTest : public WriterTest {
protected:
    // A ramp with one plain setting, found by handle 77.
    static Texmap* MakeRamp()
    {
        // The ramp has one plain row, and handle 77 makes the script look it up by handle.
        Texmap* ramp = MakeObject<Texmap>(L"Gradient Ramp", {Int(L"Gradient_Type", 5, nullptr)});
        hostsim::SetHandle(ramp, 77);
        return ramp;
    }
    static void Answer(const ScriptAnswer& answer)
    {
        // Any script text containing getSubAnim gets this reply.
        hostsim::OnScript(hostsim::Match::Contains, L"getSubAnim", answer);
    }
};

const char* const kPlain = R"("gradient_type":5)"
                           "\n";

TEST_F(GradientRampWriterTest, PlainRowsThenTheKeysInOrder)
{
    // Two rows both write gradient_type, and both appear in row order.
    Texmap* ramp = MakeObject<Texmap>(L"Gradient Ramp", {
                                                            Int(L"Gradient_Type", 4, R"("gradient_type":4)"),
                                                            Int(L"gradientType", 6, R"("gradient_type":6)"),
                                                            Int(L"Noise_Type", 2, R"("noise_type":2)"),
                                                            Fl(L"amount", 0.35f, R"("noise_amount":0.35)"),
                                                            Fl(L"size", 7.5f, R"("noise_size":7.5)"),
                                                            Fl(L"phase", 1.25f, R"("noise_phase":1.25)"),
                                                            Int(L"levels", 3, R"("noise_levels":3)"),
                                                        });
    // Pieces are split by '|' as position, red, green, blue, flag. The position is divided by 100
    // and the colors by 255, so 50.0,255.0,0.0,0.0,1 becomes pos 0.5, color [1,0,0], flag 1. The
    // keys are sorted, so pos 0 comes first.
    Answer(ScriptAnswer::Str(L"50.0,255.0,0.0,0.0,1|0.0,0.0,0.0,255.0,2"));
    EXPECT_EQ(Text(CollectGradientRampParams(ramp)),
              Lines({R"("gradient_type":4)", R"("gradient_type":6)", R"("noise_type":2)", R"("noise_amount":0.35)",
                     R"("noise_size":7.5)", R"("noise_phase":1.25)", R"("noise_levels":3)",
                     R"("keys":[{"pos":0,"color":[0,0,1],"flag":2},{"pos":0.5,"color":[1,0,0],"flag":1}])"}));
}

struct AnswerCase {
    const char* what;
    ScriptAnswer answer;
    const char* keys;  // the "keys" member; empty: none
};

TEST_F(GradientRampWriterTest, TheScriptsAnswerBecomesSortedKeys)
{
    // An error text, empty text, failed run, non-text answer or nothing parseable gives no keys
    // member. A bad color drops its piece, but a bad or out-of-range flag only drops the flag. A
    // position of 1e40 overflows a float and is skipped.
    const AnswerCase cases[] = {
        {"map not found", ScriptAnswer::Str(L"ERROR:NOTFOUND"), ""},
        {"no flag container", ScriptAnswer::Str(L"ERROR:NOCONTAINER"), ""},
        {"empty answer", ScriptAnswer::Str(L""), ""},
        {"failed run", ScriptAnswer::Of(ScriptAnswer::Failure), ""},
        {"not a text", ScriptAnswer::Int(3), ""},
        {"nothing parses", ScriptAnswer::Str(L"abc|1,2,3|"), ""},
        {"the script's start and end for flags without a position",
         ScriptAnswer::Str(L"0.0,255,255,255,1|100.0,0,0,0,2"),
         R"("keys":[{"pos":0,"color":[1,1,1],"flag":1},{"pos":1,"color":[0,0,0],"flag":2}])"},
        {"a malformed piece is skipped alone", ScriptAnswer::Str(L"25.0,abc,0,0,3|75.0,51,102,255,4"),
         R"("keys":[{"pos":0.75,"color":[0.2,0.4,1],"flag":4}])"},
        {"a bad flag number keeps its key", ScriptAnswer::Str(L"25.0,51,102,255,x"),
         R"("keys":[{"pos":0.25,"color":[0.2,0.4,1]}])"},
        {"flags 0, negative, too large, missing or empty write none",
         ScriptAnswer::Str(L"10,0,0,0,0|20,0,0,0,-2|30,0,0,0,99999999999|40,0,0,0|50,0,0,0,"),
         R"("keys":[{"pos":0.1,"color":[0,0,0]},{"pos":0.2,"color":[0,0,0]},{"pos":0.3,"color":[0,0,0]},)"
         R"({"pos":0.4,"color":[0,0,0]},{"pos":0.5,"color":[0,0,0]}])"},
        {"blanks before numbers and text after them", ScriptAnswer::Str(L" 60.0x, 255 ,0,0, 7 |"),
         R"("keys":[{"pos":0.6,"color":[1,0,0],"flag":7}])"},
        {"fields past the fifth are ignored", ScriptAnswer::Str(L"10,0,0,255,5,99,abc"),
         R"("keys":[{"pos":0.1,"color":[0,0,1],"flag":5}])"},
        {"empty pieces yield nothing", ScriptAnswer::Str(L"||20,255,0,0,1||"),
         R"("keys":[{"pos":0.2,"color":[1,0,0],"flag":1}])"},
        {"positions that are no finite number are skipped",
         ScriptAnswer::Str(L"nan,0,0,0,1|inf,0,0,0,2|-inf,0,0,0,3|1e40,0,0,0,4|50,0,0,0,5"),
         R"("keys":[{"pos":0.5,"color":[0,0,0],"flag":5}])"},
        {"equal positions keep the script's order",
         ScriptAnswer::Str(L"50,0,0,255,3|50,255,0,0,1|10,0,255,0,2|50,0,255,0,9"),
         R"("keys":[{"pos":0.1,"color":[0,1,0],"flag":2},{"pos":0.5,"color":[0,0,1],"flag":3},)"
         R"({"pos":0.5,"color":[1,0,0],"flag":1},{"pos":0.5,"color":[0,1,0],"flag":9}])"},
    };
    for (const AnswerCase& c : cases) {
        hostsim::Reset();
        Texmap* ramp = MakeRamp();
        Answer(c.answer);
        // The expected keys line carries its newline only when a keys member is expected.
        const std::string keys = *c.keys ? std::string(c.keys) + "\n" : "";
        EXPECT_EQ(Text(CollectGradientRampParams(ramp)), kPlain + keys) << c.what;
        // The script runs exactly once per collect, whatever its answer.
        EXPECT_EQ(hostsim::ScriptCalls().size(), 1u) << c.what;
    }
}

// Sorting a list longer than a few items is where an unstable sort would reorder keys.
TEST_F(GradientRampWriterTest, ManyKeysAtEqualPositionsKeepTheScriptsOrder)
{
    std::wstring answer;
    std::string low, high;
    // Forty keys: even flags sit at position 10 and odd flags at 50. The sorted output must list
    // all even flags in order, then all odd flags in order.
    for (int flag = 1; flag <= 40; ++flag) {
        const bool isLow = flag % 2 == 0;
        answer += (flag > 1 ? L"|" : L"") + std::wstring(isLow ? L"10" : L"50") + L",0,0,0," + std::to_wstring(flag);
        std::string& side = isLow ? low : high;
        side += std::string(R"({"pos":)") + (isLow ? "0.1" : "0.5") + R"(,"color":[0,0,0],"flag":)" +
                std::to_string(flag) + "},";
    }
    const std::string items = low + high;
    Texmap* ramp = MakeRamp();
    Answer(ScriptAnswer::Str(answer));
    EXPECT_EQ(Text(CollectGradientRampParams(ramp)),
              kPlain + std::string(R"("keys":[)") + items.substr(0, items.size() - 1) + "]\n");
}

// Parentheses balance outside the script's quoted texts, and the snippet is one line.
void ExpectOneBalancedLine(const std::wstring& snippet, const char* what)
{
    int depth = 0;
    bool quoted = false;
    // Inside a quoted text, a backslash skips the next character, so an escaped quote does not
    // close the text.
    for (size_t i = 0; i < snippet.size(); ++i) {
        const wchar_t c = snippet[i];
        if (quoted) {
            if (c == L'\\')
                ++i;
            else if (c == L'"')
                quoted = false;
            continue;
        }
        if (c == L'"')
            quoted = true;
        else if (c == L'(')
            ++depth;
        else if (c == L')' && --depth < 0)
            break;
    }
    EXPECT_EQ(depth, 0) << what;
    EXPECT_FALSE(quoted) << what;
    EXPECT_EQ(snippet.find_first_of(L"\r\n"), std::wstring::npos) << what;
}

TEST_F(GradientRampWriterTest, TheMapIsFoundByHandle)
{
    Texmap* ramp = MakeRamp();
    CollectGradientRampParams(ramp);
    ASSERT_EQ(hostsim::ScriptCalls().size(), 1u);
    const hostsim::ScriptCall& call = hostsim::ScriptCalls().front();
    // The script must open by looking up handle 77 and answer ERROR:NOTFOUND when nothing has that
    // handle.
    const std::wstring start = L"(local gr = getAnimByHandle 77;if gr == undefined then (\"ERROR:NOTFOUND\")";
    EXPECT_EQ(call.text.substr(0, start.size()), start);
    EXPECT_EQ(call.text.find(L"QX_findGradientRamp"), std::wstring::npos) << "no search by name";
    EXPECT_NE(call.text.find(L"\"ERROR:NOCONTAINER\""), std::wstring::npos);
    ExpectOneBalancedLine(call.text, "by handle");
    // The writer asks for errors to be kept quiet and for a result to be returned.
    EXPECT_TRUE(call.quietErrors);
    EXPECT_TRUE(call.hasResult);
}

TEST_F(GradientRampWriterTest, WithoutHandleTheMapIsFoundByItsEscapedName)
{
    Texmap* ramp = MakeRamp();
    // Handle 0 counts as no handle, so the lookup falls back to the name.
    hostsim::SetHandle(ramp, 0);
    ramp->SetName(L"Ramp \"A\" \\ 1");
    Answer(ScriptAnswer::Str(L"30,255,255,255,1"));
    EXPECT_EQ(Text(CollectGradientRampParams(ramp)), std::string(kPlain) +
                                                         R"("keys":[{"pos":0.3,"color":[1,1,1],"flag":1}])"
                                                         "\n");
    ASSERT_EQ(hostsim::ScriptCalls().size(), 1u);
    const std::wstring& snippet = hostsim::ScriptCalls().front().text;
    EXPECT_NE(snippet.find(L"fn QX_findTexmapByName root targetName visited"), std::wstring::npos);
    EXPECT_NE(snippet.find(L"fn QX_findGradientRamp targetName"), std::wstring::npos);
    // The name arrives in the script with each quote written as \" and each backslash as \\.
    EXPECT_NE(snippet.find(L"local gr = QX_findGradientRamp \"Ramp \\\"A\\\" \\\\ 1\";if gr == undefined"),
              std::wstring::npos);
    EXPECT_EQ(snippet.find(L"getAnimByHandle"), std::wstring::npos);
    ExpectOneBalancedLine(snippet, "by name");
}

TEST_F(GradientRampWriterTest, NoScriptRunsForAMapWithNeitherHandleNorName)
{
    Texmap* ramp = MakeRamp();
    // With handle 0 and no name set, the writer has no way to find the map, so it skips the script
    // and writes only the plain row.
    hostsim::SetHandle(ramp, 0);
    Answer(ScriptAnswer::Str(L"30,255,255,255,1"));
    EXPECT_EQ(Text(CollectGradientRampParams(ramp)), kPlain);
    EXPECT_TRUE(hostsim::ScriptCalls().empty());
}

}  // namespace
