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
    // Also set, with `ok` for a 2xx status, when memory ran out while the
    // answer was read: the body is then not held.
    // Set by ordinary requests only.
    bool answerLost = false;
    // True when the token was refused before anything was sent because it
    // holds a character no token has (body: kBadTokenText): the user's token
    // is at fault, not the connection.
    bool tokenMalformed = false;
};

}  // namespace zv
