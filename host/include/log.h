// Stand-in for the host's log system: entries with a type, a title and a
// printf-style text, shown in a dialog only when asked.
#pragma once

#include "maxtypes.h"

#define SYSLOG_ERROR 0x00000001
#define SYSLOG_WARN 0x00000002
#define SYSLOG_INFO 0x00000004
#define SYSLOG_DEBUG 0x00000008

#define NO_DIALOG FALSE
#define DISPLAY_DIALOG TRUE

class HOSTAPI LogSys {
public:
    virtual ~LogSys() = default;
    // `format` follows the host's wide printf rules: %s takes a wide text.
    virtual void LogEntry(DWORD type, BOOL dialogue, const MCHAR* title, const MCHAR* format, ...);
};
