#include "world.h"

#include "hostsim/host_log.h"

#include <cstdarg>
#include <cwchar>

namespace {

std::vector<hostsim::LogRecord>& Records()
{
    static std::vector<hostsim::LogRecord> records;
    return records;
}

LogSys theLog;

// The host formats with the Microsoft wide rules (%s takes a wide text), so
// the stand-in calls the runtime's own formatter rather than a C99 one.
std::wstring Format(const MCHAR* format, va_list args)
{
    std::wstring text(256, L'\0');
    for (;;) {
        va_list copy;
        va_copy(copy, args);
        const int n = _vsnwprintf(&text[0], text.size(), format, copy);
        va_end(copy);
        if (n >= 0 && static_cast<size_t>(n) < text.size()) {
            text.resize(n);
            return text;
        }
        text.resize(text.size() * 2);
    }
}

}  // namespace

void LogSys::LogEntry(DWORD type, BOOL dialogue, const MCHAR* title, const MCHAR* format, ...)
{
    hostsim::MaybeThrow("LogEntry");
    va_list args;
    va_start(args, format);
    const std::wstring text = format ? Format(format, args) : std::wstring();
    va_end(args);
    Records().push_back({type, dialogue, title ? title : L"", text});
}

LogSys* Interface::Log() { return &theLog; }

namespace hostsim {

const std::vector<LogRecord>& LogEntries() { return Records(); }
void ResetHostLog() { Records().clear(); }

}  // namespace hostsim
