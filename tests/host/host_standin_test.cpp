// The stand-in must behave as the plug-in relies on the host to behave.
#include <hostsim/bitmap_images.h>
#include <hostsim/call_records.h>
#include <hostsim/cameras.h>
#include <hostsim/curves.h>
#include <hostsim/hostsim.h>
#include <hostsim/layers.h>
#include <hostsim/lifetime.h>
#include <hostsim/objects.h>
#include <hostsim/scene.h>
#include <hostsim/splines.h>
#include <hostsim/stdmat.h>
#include <hostsim/trimesh.h>
#include <hostsim/units.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// SetUp calls hostsim::Reset, so every test starts from hostsim's reset state rather than from
// what the test before it left.
class HostStandIn : public ::testing::Test {
protected:
    void SetUp() override { hostsim::Reset(); }
};

// MakeClass gives the object its class name and, for the Mtl, a Class_ID. The super class follows
// the C++ type. The localised name must differ from the plain one, so plug-in code that compares
// the wrong name is caught.
TEST_F(HostStandIn, ClassesCarryTheirSuperClassAndLocalisedNamesDiffer)
{
    Mtl* mtl = hostsim::MakeClass<Mtl>(L"CoronaMtl", Class_ID(1, 2));
    Texmap* map = hostsim::MakeClass<Texmap>(L"Noise");
    EXPECT_EQ(mtl->SuperClassID(), MATERIAL_CLASS_ID);
    EXPECT_EQ(map->SuperClassID(), TEXMAP_CLASS_ID);
    EXPECT_EQ(hostsim::Make<INode>()->SuperClassID(), BASENODE_CLASS_ID);
    // Block(map).get() is the parameter block built for the map, and it reports its own super
    // class.
    EXPECT_EQ(hostsim::Block(map).get()->SuperClassID(), PARAMETER_BLOCK2_CLASS_ID);
    EXPECT_EQ(mtl->ClassID(), Class_ID(1, 2));
    MSTR plain, localised;
    mtl->GetClassName(plain, false);
    mtl->GetClassName(localised, true);
    EXPECT_STREQ(plain.data(), L"CoronaMtl");
    EXPECT_STRNE(localised.data(), L"CoronaMtl");
}

// Handles are non-zero and distinct by default, and lookups work in both directions. SetHandle can
// force any value, including the largest value and zero.
TEST_F(HostStandIn, HandlesFindTheirObjectsAndZeroFindsNothing)
{
    Texmap* a = hostsim::Make<Texmap>();
    Texmap* b = hostsim::Make<Texmap>();
    EXPECT_NE(Animatable::GetHandleByAnim(a), 0u);
    EXPECT_NE(Animatable::GetHandleByAnim(a), Animatable::GetHandleByAnim(b));
    EXPECT_EQ(Animatable::GetAnimByHandle(Animatable::GetHandleByAnim(b)), b);
    // UINT64_MAX checks that the widest handle is stored and found without truncation.
    hostsim::SetHandle(a, UINT64_MAX);
    EXPECT_EQ(Animatable::GetAnimByHandle(UINT64_MAX), a);
    hostsim::SetHandle(b, 0);
    EXPECT_EQ(Animatable::GetHandleByAnim(b), 0u);
    // Zero finds nothing even after b was given it, and a null object has handle zero.
    EXPECT_EQ(Animatable::GetAnimByHandle(0), nullptr);
    EXPECT_EQ(Animatable::GetHandleByAnim(nullptr), 0u);
}

// Thousands of objects, freed in an order that cuts through runs of the
// stand-in's table, then new ones at the freed addresses: every object keeps
// its own state and a new one starts empty.
TEST_F(HostStandIn, ObjectsKeepTheirStateWhileOthersAreFreedAndMade)
{
    // Deleting every index divisible by 3, plus all of 1000 to 1499, frees 1000 + 500 - 166 = 1334
    // objects and keeps 1666. Then 1500 new objects are made.
    std::vector<std::pair<Mtl*, std::wstring>> live;
    for (int i = 0; i < 3000; ++i) {
        live.push_back({hostsim::Make<Mtl>(), L"m" + std::to_wstring(i)});
        hostsim::SetName(live.back().first, live.back().second);
    }
    std::vector<std::pair<Mtl*, std::wstring>> kept;
    for (size_t i = 0; i < live.size(); ++i) {
        if (i % 3 == 0 || (i >= 1000 && i < 1500))
            hostsim::Delete(live[i].first);
        else
            kept.push_back(live[i]);
    }
    std::vector<Mtl*> fresh;
    for (int i = 0; i < 1500; ++i)
        fresh.push_back(hostsim::Make<Mtl>());
    // Each kept object still has its own name, and its handle still maps back to it.
    for (const auto& [mtl, name] : kept) {
        ASSERT_STREQ(mtl->GetName().data(), name.c_str()) << "a kept object";
        ASSERT_EQ(Animatable::GetAnimByHandle(Animatable::GetHandleByAnim(mtl)), mtl) << name;
    }
    // Every new object starts with an empty name, whichever freed place it takes.
    for (Mtl* mtl : fresh)
        ASSERT_STREQ(mtl->GetName().data(), L"") << "a new object";
}

// What an entry point did with a null object: the text of the NullObject it
// threw, or what else happened.
std::string NullObjectText(const std::function<void()>& call)
{
    // A NullObject gives its text, while any other exception and a normal return give fixed texts,
    // so a failing case shows what happened instead.
    try {
        call();
    } catch (const hostsim::NullObject& error) {
        return error.what();
    } catch (...) {
        return "another exception";
    }
    return "nothing thrown";
}

// A null object is the calling program's fault: every entry point that takes
// an object says so by name before it touches the stand-in's tables, which
// would otherwise store the null key in a slot that counts as empty.
TEST_F(HostStandIn, ANullObjectIsAnErrorNamingTheEntryPoint)
{
    // Each case calls one entry point with a null object. The two SetName overloads and the pairs
    // of SetWorldState, SetNodeTM and SetObjectTM overloads share one entry-point name, so every
    // overload gets its own case.
    const struct {
        const char* entryPoint;
        std::function<void()> call;
    } cases[] = {
        {"SetClass", [] { hostsim::SetClass(nullptr, L"Noise"); }},
        {"Adopt", [] { hostsim::Adopt(nullptr); }},
        {"SetHandle", [] { hostsim::SetHandle(nullptr, 7); }},
        {"Block", [] { hostsim::Block block(nullptr); }},
        {"AddNullBlock", [] { hostsim::AddNullBlock(nullptr); }},
        {"SetNullDesc", [] { hostsim::SetNullDesc(nullptr); }},
        {"GiveUVGen", [] { hostsim::GiveUVGen(nullptr, hostsim::UVGenValues()); }},
        {"LoadImage", [] { hostsim::LoadImage(nullptr, 2.2f); }},
        {"ImageQueryTimes", [] { hostsim::ImageQueryTimes(nullptr); }},
        {"UVGenQueryTimes", [] { hostsim::UVGenQueryTimes(nullptr); }},
        {"FovReads", [] { hostsim::FovReads(nullptr); }},
        {"SetCameraLens", [] { hostsim::SetCameraLens(nullptr, hostsim::CameraLens()); }},
        {"LensReads", [] { hostsim::LensReads(nullptr); }},
        {"SetCurveFunction", [] { hostsim::SetCurveFunction(nullptr, [](float x) { return x; }); }},
        {"CurveEvals", [] { hostsim::CurveEvals(nullptr); }},
        {"SetCurves", [] { hostsim::SetCurves(nullptr, {}); }},
        {"SetNodeLayer", [] { hostsim::SetNodeLayer(nullptr, nullptr); }},
        {"Delete", [] { hostsim::Delete(nullptr); }},
        {"SetSubs", [] { hostsim::SetSubs(nullptr, {}); }},
        {"SetRefs", [] { hostsim::SetRefs(nullptr, {}); }},
        {"SetName", [] { hostsim::SetName(static_cast<MtlBase*>(nullptr), L"Wood"); }},
        {"SetSubTexmaps", [] { hostsim::SetSubTexmaps(nullptr, {}); }},
        {"SetSlotNames", [] { hostsim::SetSlotNames(nullptr, {L"Diffuse"}); }},
        {"SetSubMtls", [] { hostsim::SetSubMtls(nullptr, {}); }},
        {"SetName", [] { hostsim::SetName(static_cast<INode*>(nullptr), L"Box"); }},
        {"AddChild", [] { hostsim::AddChild(nullptr, hostsim::Make<INode>()); }},
        {"SetMtl", [] { hostsim::SetMtl(nullptr, nullptr); }},
        {"SetMapName", [] { hostsim::SetMapName(nullptr, L"wood.png"); }},
        {"SetObjectRef", [] { hostsim::SetObjectRef(nullptr, nullptr); }},
        {"SetWorldState", [] { hostsim::SetWorldState(nullptr, static_cast<Object*>(nullptr)); }},
        {"SetWorldState",
         [] { hostsim::SetWorldState(nullptr, [](TimeValue) { return static_cast<Object*>(nullptr); }); }},
        {"SetHidden", [] { hostsim::SetHidden(nullptr, true); }},
        {"SetNodeTM", [] { hostsim::SetNodeTM(nullptr, hostsim::Translation(1, 2, 3)); }},
        {"SetNodeTM", [] { hostsim::SetNodeTM(nullptr, [](TimeValue) { return Matrix3(); }); }},
        {"SetObjectTM", [] { hostsim::SetObjectTM(nullptr, hostsim::Translation(1, 2, 3)); }},
        {"SetObjectTM", [] { hostsim::SetObjectTM(nullptr, [](TimeValue) { return Matrix3(); }); }},
        {"SetTarget", [] { hostsim::SetTarget(nullptr, hostsim::Make<INode>()); }},
        {"SetRenderable", [] { hostsim::SetRenderable(nullptr, false); }},
        {"SetWireColor", [] { hostsim::SetWireColor(nullptr, 0xFF); }},
        {"WireColor", [] { hostsim::WireColor(nullptr); }},
        {"ParentOf", [] { hostsim::ParentOf(nullptr); }},
        {"SetStdMatValues", [] { hostsim::SetStdMatValues(nullptr, hostsim::StdMatValues()); }},
        {"StdMatReadTimes", [] { hostsim::StdMatReadTimes(nullptr); }},
        {"ConvertsToTriMesh", [] { hostsim::ConvertsToTriMesh(nullptr, nullptr); }},
    };
    // The expected text is "hostsim::", then the entry point, then ": null object", for example
    // "hostsim::Delete: null object".
    for (const auto& c : cases)
        EXPECT_EQ(NullObjectText(c.call), std::string("hostsim::") + c.entryPoint + ": null object") << c.entryPoint;
}

// A test keeps a definition's entries to change them later, after more
// definitions were added to the block.
TEST_F(HostStandIn, KeptEntriesOfADefinitionStayValidAsTheBlockGrows)
{
    // first holds the entries of the first definition. The 300 Int definitions added afterwards
    // must not invalidate it, and changes made through it must show in GetValue and Count.
    hostsim::Block block(hostsim::Make<Mtl>());
    block.Float(L"first", 1.0f);
    const hostsim::DefinitionEntries first = block.last();
    for (int i = 0; i < 300; ++i)
        block.Int(L"more", i);
    // Entry 0 is changed and entry 1 is added through the kept handle, after the block has grown.
    first[0].f = 2.5f;
    first.push_back(hostsim::F(4.0f));
    float value = 0;
    Interval valid;
    EXPECT_TRUE(block.get()->GetValue(0, 0, value, valid)) << "the first definition is read";
    EXPECT_EQ(value, 2.5f) << "the changed entry is what the host answers";
    EXPECT_EQ(block.get()->Count(0), 2) << "the added entry is in the table";
    // The trailing 1 asks for the second entry of definition 0, the one pushed through first.
    EXPECT_TRUE(block.get()->GetValue(0, 0, value, valid, 1)) << "the added entry is read";
    EXPECT_EQ(value, 4.0f) << "the added entry's value";
}

// last() names the definition added last, wherever it stands in its block,
// and keeps naming it as more are added; the other definitions stay as made.
TEST_F(HostStandIn, LastNamesTheNewestDefinitionOfItsBlock)
{
    const struct {
        const char* what;
        int before;        // definitions up to and with the one last() is asked for
        int after;         // definitions added before the change is made through it
        bool secondBlock;  // the owner has another block, with definitions of its own
    } cases[] = {
        {"the only definition", 1, 0, false},        {"the second of two", 2, 0, false},
        {"the fifth of five", 5, 0, false},          {"the second, kept while three more are added", 2, 3, false},
        {"the third of a second block", 3, 0, true},
    };
    // Each case resets hostsim, so objects and blocks from the case before cannot affect it.
    for (const auto& c : cases) {
        hostsim::Reset();
        Mtl* owner = hostsim::Make<Mtl>();
        // With secondBlock, the owner first gets a block holding a = -1 and b = -2, which the
        // changes made to the later block must leave untouched.
        IParamBlock2* other =
            c.secondBlock ? hostsim::Block(owner).Float(L"a", -1.0f).Float(L"b", -2.0f).get() : nullptr;
        hostsim::Block block(owner);
        for (int i = 0; i < c.before; ++i)
            block.Float(L"value", static_cast<float>(i));
        const hostsim::DefinitionEntries newest = block.last();
        for (int i = 0; i < c.after; ++i)
            block.Float(L"value", static_cast<float>(c.before + i));
        newest[0].f = 100.0f;
        newest.push_back(hostsim::F(200.0f));

        // The definition that last() named has index before - 1. For before 2 and after 3,
        // definition 1 reads 100 with two entries, and definitions 0, 2, 3 and 4 each read their
        // own index with one entry.
        const int named = c.before - 1;
        for (int id = 0; id < c.before + c.after; ++id) {
            float value = 0;
            Interval valid;
            EXPECT_TRUE(block.get()->GetValue(static_cast<ParamID>(id), 0, value, valid))
                << c.what << ": definition " << id << " read";
            EXPECT_EQ(value, id == named ? 100.0f : static_cast<float>(id)) << c.what << ": definition " << id;
            EXPECT_EQ(block.get()->Count(static_cast<ParamID>(id)), id == named ? 2 : 1)
                << c.what << ": entries of definition " << id;
        }
        // The other block's definitions 0 and 1 must still read -1 and -2, with one entry each.
        for (int id = 0; other && id < 2; ++id) {
            float value = 0;
            Interval valid;
            other->GetValue(static_cast<ParamID>(id), 0, value, valid);
            EXPECT_EQ(value, -1.0f - static_cast<float>(id)) << c.what << ": the other block's definition " << id;
            EXPECT_EQ(other->Count(static_cast<ParamID>(id)), 1) << c.what << ": the other block's entries " << id;
        }
    }
}

// Three kinds of rule are registered: an exact text, a contained text, and a function that answers
// only "undefined", with no value. Each run is recorded whether or not a rule matched.
TEST_F(HostStandIn, ScriptEngineAnswersFromRulesAndRecordsEveryCall)
{
    hostsim::OnScript(hostsim::Match::Exact, L"1+1", hostsim::ScriptAnswer::Int(2));
    hostsim::OnScript(hostsim::Match::Contains, L"name", hostsim::ScriptAnswer::Str(L"box"));
    hostsim::OnScript([](const std::wstring& s, hostsim::ScriptAnswer& a) {
        if (s != L"undefined")
            return false;
        a = hostsim::ScriptAnswer::Of(hostsim::ScriptAnswer::NoValue);
        return true;
    });
    {
        FPValue v;
        EXPECT_TRUE(ExecuteMAXScriptScript(L"1+1", MAXScript::ScriptSource::Dynamic, TRUE, &v, TRUE));
        EXPECT_EQ(v.type, TYPE_INT);
        EXPECT_EQ(v.i, 2);
        EXPECT_TRUE(ExecuteMAXScriptScript(L"$.name", MAXScript::ScriptSource::Dynamic, TRUE, &v, TRUE));
        EXPECT_EQ(v.type, TYPE_STRING);
        EXPECT_STREQ(v.s, L"box");
        // The string answer is counted by LiveScriptStrings while v holds it; writing a non-string
        // answer into the same v must bring the count back to 0.
        EXPECT_EQ(hostsim::LiveScriptStrings(), 1);
        EXPECT_TRUE(ExecuteMAXScriptScript(L"undefined", MAXScript::ScriptSource::Dynamic, TRUE, &v, TRUE));
        EXPECT_NE(v.type, TYPE_STRING);
        EXPECT_EQ(hostsim::LiveScriptStrings(), 0);
        // No rule matches, so the call returns false. It is made with quiet errors off and no
        // result pointer, which the fourth record must show.
        EXPECT_FALSE(ExecuteMAXScriptScript(L"no rule", MAXScript::ScriptSource::Dynamic, FALSE, nullptr, TRUE));
    }
    const auto& calls = hostsim::ScriptCalls();
    // Four runs, matched or not, give four records in call order.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[3].text, L"no rule");
    EXPECT_FALSE(calls[3].quietErrors);
    EXPECT_FALSE(calls[3].hasResult);
    EXPECT_TRUE(calls[0].hasResult);
}

// Benchmarks switch the records off; the answers must not change with them,
// and Reset must turn them back on for the next test.
// A "contains" rule matches wherever its text stands in a long snippet, and
// only there: characters that share a low byte with the text's are not it.
TEST_F(HostStandIn, ContainsRulesFindTheirTextAnywhereInALongSnippet)
{
    const std::wstring filler(3000, L'x');
    // The low-byte case puts U+0151 where 'Q' (0x51) stands and U+0173 after the text, where 's'
    // (0x73) would be, so a comparison of low bytes alone would take it for a match. The
    // almost-match case checks that the search restarts correctly after a partial match.
    const struct {
        const char* what;
        std::wstring snippet;
        bool matches;
    } cases[] = {
        {"at the start", L"QXSplineCopies" + filler, true},
        {"in the middle", filler + L"QXSplineCopies" + filler, true},
        {"at the end", filler + L"QXSplineCopies", true},
        {"the whole snippet", L"QXSplineCopies", true},
        {"cut short at the end", filler + L"QXSplineCopie", false},
        {"one character differs", filler + L"QXSplineCopiez" + filler, false},
        {"characters that share a low byte", filler + L"\u0151XSplineCopies\u0173" + filler, false},
        {"after an almost match", filler + L"QXSplineQXSplineCopies", true},
        {"shorter than the text", L"QX", false},
    };
    // One contains rule, answering 7; a snippet counts as matched only when the call succeeds and
    // gives back that integer.
    hostsim::OnScript(hostsim::Match::Contains, L"QXSplineCopies", hostsim::ScriptAnswer::Int(7));
    for (const auto& c : cases) {
        FPValue v;
        const BOOL ran = ExecuteMAXScriptScript(c.snippet.c_str(), MAXScript::ScriptSource::Dynamic, TRUE, &v, TRUE);
        EXPECT_EQ(ran && v.type == TYPE_INT && v.i == 7, c.matches) << c.what;
    }
}

// Parameter reads and script runs are counted in Reads and ScriptCalls. With records off, the
// answers stay the same and both counts stay at 1. Switching records back on adds to the old
// counts rather than starting them over.
TEST_F(HostStandIn, CallRecordsCanBeSwitchedOffWithoutChangingAnswers)
{
    hostsim::OnScript(hostsim::Match::Exact, L"1+1", hostsim::ScriptAnswer::Int(2));
    hostsim::Block block(hostsim::Make<Mtl>());
    block.Float(L"amount", 0.5f);
    const auto readAndRun = [&block](const char* what) {
        float value = 0;
        Interval valid;
        EXPECT_TRUE(block.get()->GetValue(0, 0, value, valid)) << what;
        EXPECT_EQ(value, 0.5f) << what;
        FPValue v;
        EXPECT_TRUE(ExecuteMAXScriptScript(L"1+1", MAXScript::ScriptSource::Dynamic, TRUE, &v, TRUE)) << what;
        EXPECT_EQ(v.i, 2) << what;
    };

    readAndRun("records on by default");
    EXPECT_EQ(hostsim::Reads().size(), 1u) << "the read is recorded by default";
    EXPECT_EQ(hostsim::ScriptCalls().size(), 1u) << "the script run is recorded by default";

    hostsim::SetCallRecordsOff(true);
    readAndRun("records off");
    EXPECT_EQ(hostsim::Reads().size(), 1u) << "no read recorded while off";
    EXPECT_EQ(hostsim::ScriptCalls().size(), 1u) << "no script run recorded while off";

    hostsim::SetCallRecordsOff(false);
    readAndRun("records on again");
    EXPECT_EQ(hostsim::Reads().size(), 2u) << "recorded again once switched on";
    EXPECT_EQ(hostsim::ScriptCalls().size(), 2u) << "recorded again once switched on";

    // Records are switched off just before Reset, so the test can see that Reset switches them
    // back on; the rule is registered again after the Reset.
    hostsim::SetCallRecordsOff(true);
    hostsim::Reset();
    hostsim::OnScript(hostsim::Match::Exact, L"1+1", hostsim::ScriptAnswer::Int(2));
    FPValue v;
    ExecuteMAXScriptScript(L"1+1", MAXScript::ScriptSource::Dynamic, TRUE, &v, TRUE);
    EXPECT_EQ(hostsim::ScriptCalls().size(), 1u) << "Reset turns the records back on";
}

// The time set through SetTime is what GetTime gives back, and each SetTime call is recorded with
// its redraw flag. Clearing available makes GetCOREInterface give null, for code that must cope
// with no interface.
TEST_F(HostStandIn, CoreInterfaceKeepsTimeAndCanBeMissing)
{
    GetCOREInterface()->SetTime(320, FALSE);
    EXPECT_EQ(GetCOREInterface()->GetTime(), 320);
    ASSERT_EQ(hostsim::Core().setTimeCalls.size(), 1u);
    EXPECT_FALSE(hostsim::Core().setTimeCalls[0].redraw);
    hostsim::Core().available = false;
    EXPECT_EQ(GetCOREInterface(), nullptr);
}

// Each case gives how many of the asked unit make one system unit: a system unit of 2 feet is 24
// inches, and with no SetSystemUnit the default inch is 2.54 centimetres.
TEST_F(HostStandIn, SystemUnitScaleConvertsTheSystemUnitIntoAnyUnit)
{
    struct UnitCase {
        const char* what;
        int type;
        double scale;
        int asked;
        double expected;
    };
    const UnitCase cases[] = {
        {"default inch in centimetres", -1, 0, UNITS_CENTIMETERS, 2.54},
        {"metre in centimetres", UNITS_METERS, 1.0, UNITS_CENTIMETERS, 100.0},
        {"2 feet in inches", UNITS_FEET, 2.0, UNITS_INCHES, 24.0},
        {"half a kilometre in metres", UNITS_KILOMETERS, 0.5, UNITS_METERS, 500.0},
        {"zero scale", UNITS_METERS, 0.0, UNITS_METERS, 0.0},
        {"negative scale", UNITS_METERS, -2.0, UNITS_CENTIMETERS, -200.0},
        {"unknown unit asked", UNITS_METERS, 1.0, MAX_UNIT_TYPES, -1.0},
    };
    // Zero and negative scales pass straight through the conversion, while asking for
    // MAX_UNIT_TYPES gives -1.
    for (const UnitCase& c : cases) {
        hostsim::Reset();
        if (c.type >= 0)
            hostsim::SetSystemUnit(c.type, c.scale);
        // The 1e-9 tolerance absorbs floating-point error in factors such as 2.54.
        EXPECT_NEAR(GetSystemUnitScale(c.asked), c.expected, 1e-9) << c.what;
    }
}

}  // namespace
