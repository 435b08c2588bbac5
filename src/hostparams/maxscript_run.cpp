#include "hostparams/maxscript_run.h"

#include <max.h>

namespace zv {

namespace {

// Quiet errors are logged by the host rather than shown in a dialog.
BOOL Run(const wchar_t* snippet, ScriptErrors errors, FPValue* result)
{
    return ExecuteMAXScriptScript(snippet, MAXScript::ScriptSource::Dynamic,
                                  errors == ScriptErrors::Quiet ? TRUE : FALSE, result, TRUE);
}

}  // namespace

std::wstring RunMaxScriptForString(const wchar_t* snippet)
{
    if (!snippet)
        return std::wstring();
    FPValue result;  // its destructor frees a returned string on every path
    result.Init();
    if (Run(snippet, ScriptErrors::Quiet, &result) && result.type == TYPE_STRING && result.s)
        return result.s;
    return std::wstring();
}

int32_t RunMaxScriptForInteger(const wchar_t* snippet)
{
    if (!snippet)
        return -1;
    FPValue result;
    result.Init();
    if (Run(snippet, ScriptErrors::Quiet, &result) && result.type == TYPE_INT)
        return result.i;
    return -1;
}

bool RunMaxScriptForEffect(const wchar_t* snippet, ScriptErrors errors)
{
    return snippet && Run(snippet, errors, nullptr);
}

}  // namespace zv
