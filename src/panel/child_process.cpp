#include "panel/child_process.h"

#include "service/scoped_handle.h"

#include <windows.h>

#include <vector>

namespace zv {

int32_t RunProcess(const std::wstring& commandLine, std::string* output)
{
    KernelHandle readEnd;
    KernelHandle writeEnd;
    if (output) {
        SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
        HANDLE read = nullptr;
        HANDLE write = nullptr;
        if (!CreatePipe(&read, &write, &inherit, 0))
            return -1;
        readEnd.reset(read);
        writeEnd.reset(write);
        // Only the child's end is inherited, or the pipe would never report its end.
        if (!SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0))
            return -1;
    }

    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = output ? writeEnd.get() : GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = startup.hStdOutput;

    std::vector<wchar_t> writable(commandLine.begin(), commandLine.end());
    writable.push_back(L'\0');
    PROCESS_INFORMATION started = {};
    const BOOL ok = CreateProcessW(nullptr, writable.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                                   &startup, &started);
    writeEnd.reset();
    if (!ok)
        return -1;
    KernelHandle process(started.hProcess);
    KernelHandle thread(started.hThread);

    if (output) {
        char chunk[4096];
        DWORD read = 0;
        try {
            while (ReadFile(readEnd.get(), chunk, sizeof(chunk), &read, nullptr) && read > 0)
                output->append(chunk, read);
        } catch (...) {
            // No memory for the output: the child, its pipe closed, still ends
            // before the caller goes on (it may hold the caller's files open).
            readEnd.reset();
            WaitForSingleObject(process.get(), INFINITE);
            throw;
        }
        readEnd.reset();
    }
    WaitForSingleObject(process.get(), INFINITE);
    DWORD code = 1;
    if (!GetExitCodeProcess(process.get(), &code))
        code = 1;
    return static_cast<int32_t>(code);
}

}  // namespace zv
