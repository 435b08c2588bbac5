/*
 * Checks the fixed scripts that scene preparation sends to the host. Each script must be one line,
 * must have balanced parentheses and closed string literals, and must contain the exact texts that
 * its user, the host or the parser of its answer depends on. A second test checks how the geometry
 * bake is run: once, as a dynamic script, with errors shown and no result wanted. Balanced is only
 * a lexical check and does not parse the script.
 */
#include "scene/geometry_bake.h"
#include "scene/prep_scripts.h"

#include <hostsim/hostsim.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zv;

namespace {

// Parentheses balance outside string literals, and every literal ends (a
// backslash escapes the next character): the minimum for the engine to parse it.
bool Balanced(const std::wstring& script)
{
    // depth counts the parentheses still open outside string literals.
    int depth = 0;
    for (size_t i = 0; i < script.size(); ++i) {
        if (script[i] == L'"') {
            // Scan to the closing quote. A backslash skips the character after it, so an escaped
            // quote does not end the literal.
            for (++i; i < script.size() && script[i] != L'"'; ++i)
                if (script[i] == L'\\')
                    ++i;
            // Running off the end while inside a literal means the literal never closes.
            if (i >= script.size())
                return false;
        } else if (script[i] == L'(') {
            ++depth;
        } else if (script[i] == L')' && --depth < 0) {
            return false;
        }
    }
    // For "(a(b)" the depth ends at 1, so the script is rejected.
    return depth == 0;
}

struct ScriptCase {
    const char* what;
    const wchar_t* script;
    std::vector<std::wstring> holds;  // texts the user, the host or the parser of the answer sees
};

TEST(PrepScripts, EachScriptIsOneBalancedLineHoldingItsFixedTexts)
{
    // The expected texts are C++ literals, so each doubled backslash here is a single backslash in
    // the script, which is the escaped form inside a script string.
    const ScriptCase cases[] = {
        {"V-Ray conversion",
         VRayToCoronaScript(),
         {L"\"NONE\"", L"\"CONVERTED:\"", L"\"ERROR:\"", L"\"coronaConverter.ms not found on typical install paths\"",
          L"\"fileIn failed: \"", L"\"CoronaConverter undefined after fileIn\"", L"\"convertNodeArray failed: \"",
          L"systemTools.getEnvVariable \"ZENTROVA_CORONA_CONVERTER\"",
          L"\"C:\\\\Program Files\\\\Corona\\\\Corona Renderer for 3ds Max\\\\\"",
          L"\"C:\\\\Program Files\\\\Chaos\\\\Corona for 3ds Max\\\\\"",
          L"\"C:\\\\Program Files\\\\Chaos\\\\Corona\\\\Corona Renderer for 3ds Max\\\\\"",
          L"\"\\\\Scripts\\\\coronaConverter.ms\"", L"QX_scanForConverter \"C:\\\\Program Files\\\\Chaos\" 1",
          L"QX_scanForConverter \"C:\\\\Program Files\\\\Corona\" 1", L"CoronaConverter.convertNodeArray objs",
          L"global CoronaProxyConverter;", L"global CoronaConverter;"}},
        {"geometry bake",
         BakeGeometryScript(),
         {L"isGroupHead", L"pass < 50", L"GeometryClass", L"with undo off", L"convertToPoly", L"resetXForm"}},
        {"spline bake",
         SplineBakeScript(),
         {L"global QXSplineCopies = #();", L"global QXSplineSources = #();", L"global QXSplineNames = #();",
          L"superClassOf o == Shape", L"pattern:\"*_qxSplineSrc\"", L"s.render_renderable", L"s.renderable",
          L"convertToMesh c", L"getNumFaces c", L"nm + \"_qxSplineSrc\"", L"\"BAKED:\""}},
        {"spline restore",
         SplineRestoreScript(),
         {L"delete c", L"QXSplineSources[i].name = QXSplineNames[i]", L"\"RESTORED:\""}},
        {"FBX animation off", DisableFbxAnimationScript(), {}},
        {"FBX animation back", RestoreFbxAnimationScript(), {}},
    };
    for (const ScriptCase& c : cases) {
        const std::wstring script = c.script;
        // Any carriage return or line feed would break the one-line rule.
        EXPECT_EQ(script.find_first_of(L"\r\n"), std::wstring::npos) << c.what;
        EXPECT_TRUE(Balanced(script)) << c.what;
        // Each text must appear verbatim. The message narrows each wide character to char, which
        // prints faithfully only for ASCII.
        for (const std::wstring& text : c.holds)
            EXPECT_NE(script.find(text), std::wstring::npos) << c.what << ": " << std::string(text.begin(), text.end());
    }
}

TEST(PrepScripts, TheGeometryBakeRunsForItsEffectWithErrorsShown)
{
    // Reset so the recorded calls hold only this run.
    hostsim::Reset();
    RunBakeGeometryScript();
    const auto& calls = hostsim::ScriptCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, BakeGeometryScript());
    // Besides the exact text, the run mode is pinned: a dynamic source, errors not quieted, no
    // result requested, and quiet errors logged.
    EXPECT_EQ(calls[0].source, MAXScript::ScriptSource::Dynamic);
    EXPECT_FALSE(calls[0].quietErrors);
    EXPECT_FALSE(calls[0].hasResult);
    EXPECT_TRUE(calls[0].logQuietErrors);
}

}  // namespace
