/*
 * Runs MAXScript snippets against test rules. Each call may throw on demand and is logged when
 * recording is on. It is then answered by the newest rule that matches, or else by the built-in
 * FBX and spline handlers, and it fails when nothing answers. Answers are written into the
 * caller's FPValue, and string copies are counted so tests can check that each one is freed.
 */
#include "world.h"

#include <cstring>

using hostsim::ScriptAnswer;
using hostsim::TheWorld;

void FPValue::Free()
{
    // Only string values own memory here, and the counter drops so that LiveScriptStrings returns
    // to zero once every copy handed out has been freed.
    if (type == TYPE_STRING && s) {
        delete[] s;
        --TheWorld().liveScriptStrings;
    }
    Init();
}

namespace {

ScriptAnswer Answer(const std::wstring& snippet)
{
    auto& rules = TheWorld().scriptRules;
    // Walks rules newest first, so a later OnScript overrides an earlier one for the same snippet.
    for (auto rule = rules.rbegin(); rule != rules.rend(); ++rule) {
        if (rule->callback) {
            ScriptAnswer answer;
            // A callback that returns false passes the snippet on to older rules.
            if (rule->callback(snippet, answer))
                return answer;
        } else if (rule->match == hostsim::Match::Exact ? snippet == rule->pattern
                                                        : hostsim::Contains(snippet, rule->pattern)) {
            return rule->answer;
        }
    }
    // What the host's own script functions do, when no test rule decided.
    ScriptAnswer builtIn;
    if (hostsim::RunFbxScript(snippet, builtIn) || hostsim::RunSplineScript(snippet, builtIn))
        return builtIn;
    return ScriptAnswer::Of(ScriptAnswer::Failure);
}

}  // namespace

BOOL ExecuteMAXScriptScript(const MCHAR* s, MAXScript::ScriptSource source, BOOL quietErrors, FPValue* fpv,
                            BOOL logQuietErrors)
{
    hostsim::MaybeThrow("ExecuteMAXScriptScript");
    const std::wstring snippet = s ? s : L"";
    if (hostsim::RecordingCalls())
        TheWorld().scriptCalls.push_back({snippet, source, quietErrors, fpv != nullptr, logQuietErrors});
    const ScriptAnswer answer = Answer(snippet);
    // A failure leaves fpv untouched.
    if (answer.kind == ScriptAnswer::Failure)
        return FALSE;
    if (!fpv)
        return TRUE;
    // Any earlier value in fpv is freed before being overwritten.
    fpv->Free();
    switch (answer.kind) {
    case ScriptAnswer::String: {
        // The extra element holds the terminator, which the memcpy copies along.
        MCHAR* copy = new MCHAR[answer.text.size() + 1];
        std::memcpy(copy, answer.text.c_str(), (answer.text.size() + 1) * sizeof(MCHAR));
        fpv->type = TYPE_STRING;
        fpv->s = copy;
        ++TheWorld().liveScriptStrings;
        break;
    }
    case ScriptAnswer::NullString:
        fpv->type = TYPE_STRING;
        fpv->s = nullptr;
        break;
    case ScriptAnswer::Integer:
        fpv->type = TYPE_INT;
        fpv->i = answer.value;
        break;
    case ScriptAnswer::OtherType: fpv->type = TYPE_FLOAT; break;
    default:  // no value: the script yielded undefined
        fpv->type = 0x7fff;
        break;
    }
    return TRUE;
}

namespace hostsim {

void OnScript(Match match, const std::wstring& pattern, const ScriptAnswer& answer)
{
    TheWorld().scriptRules.push_back({match, pattern, answer, nullptr});
}

void OnScript(ScriptCallback callback)
{
    // Answer checks the callback first, so the pattern and answer of this rule are never used.
    TheWorld().scriptRules.push_back({Match::Exact, L"", ScriptAnswer(), std::move(callback)});
}

const std::vector<ScriptCall>& ScriptCalls() { return TheWorld().scriptCalls; }
int LiveScriptStrings() { return TheWorld().liveScriptStrings; }

}  // namespace hostsim
