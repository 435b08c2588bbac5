// Running a child process (the system's tar.exe) and waiting for it.
#pragma once

#include <cstdint>
#include <string>

namespace zv {

// Runs the command line without a window and waits for it without a time
// limit. With output, the child's standard output and standard error are
// collected there. The child's exit code, or -1 when it did not start.
int32_t RunProcess(const std::wstring& commandLine, std::string* output);

}  // namespace zv
