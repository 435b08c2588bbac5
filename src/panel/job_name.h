// The name of one Export && Send job: the scene's name, "_" and a tick id.
// It names the job folder, the FBX inside it, and the job at the service.
#pragma once

#include <cstdint>
#include <string>

namespace zv {

// GetSceneName() + "_" + MakeTickId(); the tick id is taken first.
std::wstring MakeJobId();

// TickIdFromCount of the milliseconds since system start.
std::wstring MakeTickId();

// Eight characters of "a".."z" "0".."9": the count's base-36 digits, the
// least significant first; higher digits are dropped, missing ones are "a".
std::wstring TickIdFromCount(uint64_t ticks);

// The open scene's file name made fit for a file name: no folder, no
// extension, no control or reserved characters, no trailing full stops or
// spaces, never a Windows device name; "untitled" for an unsaved scene.
std::wstring GetSceneName();

}  // namespace zv
