#include "ready_job.h"

#include "json/json_text.h"
#include "json/utf8_decode.h"
#include "zip_archive.h"

namespace zv::fakeservice {

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string JsonQuoted(const std::string& utf8) { return ToUtf8(QuoteJsonString(FromUtf8(utf8))); }

// The archive's folder must stay inside wherever it is unpacked.
bool IsPlainName(const std::string& name)
{
    // This rejects empty names, "." and "..", names over 100 bytes, control characters and the
    // characters Windows forbids in file names, including both path separators.
    if (name.empty() || name == "." || name == ".." || name.size() > 100)
        return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || std::string("\\/:*?\"<>|").find(c) != std::string::npos)
            return false;
    return true;
}

}  // namespace

std::string DecodeJobNameHeader(const std::string& header)
{
    std::string out;
    for (size_t i = 0; i < header.size(); ++i) {
        // Both hex digits must be present and valid. So "a%41" gives "aA", while "%4" at the end
        // or "%zz" is copied as it stands.
        if (header[i] == '%' && i + 2 < header.size() && HexValue(header[i + 1]) >= 0 &&
            HexValue(header[i + 2]) >= 0) {
            // Each escape yields one byte, so "%C3%A9" rebuilds the two-byte UTF-8 sequence.
            out += static_cast<char>(HexValue(header[i + 1]) * 16 + HexValue(header[i + 2]));
            i += 2;
        } else {
            out += header[i];
        }
    }
    return out;
}

std::string ReadyJobEntry(const std::string& jobId, const std::string& jobName)
{
    return "{\"job_type\":\"blender2max\",\"job_id\":" + JsonQuoted(jobId) + ",\"job_name\":" + JsonQuoted(jobName) +
           ",\"status\":\"ready\",\"created_at\":\"2026-12-14T10:00:00Z\"}";
}

std::string ReadyJobArchive(const std::string& jobName)
{
    // A name that is not plain, for example "a/b", gives the folder and scene name "scene".
    const std::string name = IsPlainName(jobName) ? jobName : "scene";
    return ziparchive::WriteZip({
        {name + "/", std::string()},
        {name + "/" + name + ".max", "Scene converted on the Blender side: " + name + "\n"},
        {name + "/maps/", std::string()},
        {name + "/maps/" + name + "_color.png", std::string("\x89PNG\r\n\x1a\n", 8)},
    });
}

}  // namespace zv::fakeservice
