// Test-facing record of the host's log: every entry as the log received it.
#pragma once

#include "hostsim.h"

namespace hostsim {

struct LogRecord {
    DWORD type;     // SYSLOG_*
    BOOL dialogue;  // the host would have shown it in a dialog
    std::wstring title;
    std::wstring text;  // the format with its arguments filled in
};
HOSTAPI const std::vector<LogRecord>& LogEntries();

}  // namespace hostsim
