// Runs generated MAXScript snippets through the host's script entry and reads
// back at most one value. Every snippet of the plug-in goes through here.
#pragma once

#include <cstdint>
#include <string>

namespace zv {

enum class ScriptErrors { Quiet, Shown };

// The snippet's string value; empty when the run failed, the script raised an
// error, or the last expression gave anything but a string.
std::wstring RunMaxScriptForString(const wchar_t* snippet);
// The snippet's integer value, or -1 when it gave no integer.
int32_t RunMaxScriptForInteger(const wchar_t* snippet);
// Runs the snippet for its effect on the scene; no value is asked for. True
// when the host ran it without an error outside the snippet's own try blocks.
bool RunMaxScriptForEffect(const wchar_t* snippet, ScriptErrors errors);

}  // namespace zv
