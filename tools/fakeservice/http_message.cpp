/*
 * Parses the head of a recorded HTTP request into method, path and headers, then answers questions
 * about it: header lookup by name ignoring case, and the body length from Content-Length.
 * ParseRequestHead fills the RecordedRequest that Header, HasHeader and RequestBodyLength later
 * read. ReasonPhrase maps a status code to the text used on a status line.
 */
#include "http_message.h"

#include "json/text_utils.h"

#include <cstdlib>

namespace zv::fakeservice {

std::string RecordedRequest::Header(const std::string& name) const
{
    // The scan follows arrival order, so with duplicate names the first one wins; "content-length"
    // matches "Content-Length".
    for (const auto& header : headers) {
        if (EqualsNoCase(header.first, name))
            return header.second;
    }
    // An absent header and a header sent with an empty value both give "".
    return std::string();
}

bool RecordedRequest::HasHeader(const std::string& name) const
{
    for (const auto& header : headers) {
        if (EqualsNoCase(header.first, name))
            return true;
    }
    return false;
}

bool ParseRequestHead(const std::string& head, RecordedRequest& out)
{
    // With no CRLF at all, lineEnd is npos, so the whole head becomes the request line and the
    // header loop never runs.
    size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const size_t firstSpace = requestLine.find(' ');
    // "GET /jobs HTTP/1.1" gives method "GET" and path "/jobs"; whatever follows the second space
    // is ignored.
    const size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    if (firstSpace == std::string::npos || secondSpace == std::string::npos)
        return false;
    out.method = requestLine.substr(0, firstSpace);
    out.path = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    // Cleared so that a reused RecordedRequest does not keep headers from an earlier parse.
    out.headers.clear();
    while (lineEnd != std::string::npos) {
        const size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        // The last line may lack a CRLF; it then runs to the end of the head.
        const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        const size_t colon = line.find(':');
        // The blank line that ends the head, and any line without a colon, add no header.
        if (line.empty() || colon == std::string::npos)
            continue;
        // The name is kept exactly as sent; the value is trimmed of spaces and tabs, so "Name:
        // v\t" stores "v".
        out.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1), " \t"));
    }
    return true;
}

uint64_t RequestBodyLength(const RecordedRequest& request)
{
    const std::string value = request.Header("Content-Length");
    // strtoull stops at the first non-digit, so "12abc" gives 12 and "abc" gives 0, with no error
    // reported.
    return value.empty() ? 0 : std::strtoull(value.c_str(), nullptr, 10);
}

std::string ReasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    // Codes not listed get the generic phrase "Status".
    default: return "Status";
    }
}

}  // namespace zv::fakeservice
