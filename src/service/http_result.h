// The outcome of one request to the conversion service.
#pragma once

#include <cstdint>
#include <string>

namespace zv {

struct HttpResult {
    // True only for a 2xx answer (and, for a download, a completely written file).
    bool ok = false;
    // The answer's HTTP status; 0 when none was read.
    int32_t status = 0;
    // The answer decoded from UTF-8, or on failure an English error text;
    // empty after a good download.
    std::wstring body;
    // True when the connection took the whole request, body included, but its
    // answer did not come back whole (the connection was closed or reset, or
    // the answer was cut short, unreadable or too large to hold). The client
    // cannot know whether the service read the request: it may have acted on
    // it, or may never have seen all of it.
    // Also set when memory ran out once the request had gone out (see
    // `outOfMemory`).
    // Set by ordinary requests only.
    bool answerLost = false;
    // True when the token was refused before anything was sent because it
    // holds a character no token has (body: kBadTokenText): the user's token
    // is at fault, not the connection.
    bool tokenMalformed = false;
    // True when memory ran out once the request had gone out: the answer was
    // not held, but `status` still holds its status when that was read (the
    // status came whole; only the plug-in fell short).
    bool outOfMemory = false;
};

}  // namespace zv
