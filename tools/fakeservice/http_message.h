// The little HTTP/1.1 the stand-in service speaks: one request per connection.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zv::fakeservice {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
    std::string method;
    std::string path;
    HeaderList headers;  // in arrival order, names as sent
    std::string body;

    // The first header of that name (case-insensitive), or empty.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
};

// Splits "METHOD path HTTP/1.1\r\nName: value\r\n...\r\n\r\n" (the body is
// added by the caller). False when the request line is malformed.
bool ParseRequestHead(const std::string& head, RecordedRequest& out);

// The Content-Length of a request head, 0 when absent.
uint64_t RequestBodyLength(const RecordedRequest& request);

std::string ReasonPhrase(int status);

}  // namespace zv::fakeservice
