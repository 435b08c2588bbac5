/*
 * Checks the URL helpers the HTTP client uses. ParseUrl splits an address into host, path, port
 * and a secure flag, and UrlEncode percent-encodes UTF-8. ResolveRedirect turns a Location into
 * the next absolute URL, or an empty string when it is not to be followed. The job-archive helpers
 * are covered too: IsPlainJobId, JobAssetsUrl and JobArchivePath.
 */
#include "service/job_archive.h"
#include "service/url.h"
#include "service/internal/winhttp_exchange.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {

// When a parse fails, host and path stay empty, and port and secure keep their initial 443 and
// true.
struct UrlCase {
    const wchar_t* url;
    bool parses;
    const wchar_t* host;
    const wchar_t* path;
    uint16_t port;
    bool secure;
};

TEST(ParseUrl, SplitsSchemeHostPortAndPath)
{
    const UrlCase cases[] = {
        {L"https://example:8443/a?b=1", true, L"example", L"/a?b=1", 8443, true},
        {L"http://example", true, L"example", L"/", 80, false},
        {L"https://example/", true, L"example", L"/", 443, true},
        {L"http://127.0.0.1:5000/api/balance", true, L"127.0.0.1", L"/api/balance", 5000, false},
        {L"HTTPS://example/x", true, L"example", L"/x", 80, false},  // scheme is case-sensitive
        {L"http://example:abc/x", true, L"example", L"/x", 0, false},
        {L"http://example:/x", true, L"example", L"/x", 0, false},
        {L"ftp://h/p?q=a/b", true, L"h", L"/p?q=a/b", 80, false},
        {L"a:", false, L"", L"", 443, true},
        {L"", false, L"", L"", 443, true},
        {L"example.com/path", false, L"", L"", 443, true},
    };
    for (const UrlCase& c : cases) {
        ParsedUrl parsed;
        EXPECT_EQ(ParseUrl(c.url, parsed), c.parses) << c.url;
        EXPECT_EQ(parsed.host, c.host) << c.url;
        EXPECT_EQ(parsed.path, c.path) << c.url;
        EXPECT_EQ(parsed.port, c.port) << c.url;
        EXPECT_EQ(parsed.secure, c.secure) << c.url;
    }
}

TEST(UrlEncode, KeepsUnreservedAsciiAndEscapesEveryOtherUtf8Byte)
{
    // Letters, digits and -._~ pass through; every other character is encoded as UTF-8 and each
    // byte written as uppercase %XX, so CR LF cannot start a new header line.
    const struct {
        const wchar_t* text;
        const wchar_t* encoded;
    } cases[] = {
        {L"", L""},
        {L"AZaz09-._~", L"AZaz09-._~"},
        {L"\u00c4 b", L"%C3%84%20b"},
        {L"a+b/c?d&e=f%", L"a%2Bb%2Fc%3Fd%26e%3Df%25"},
        {L"line\r\nX-Evil: 1", L"line%0D%0AX-Evil%3A%201"},
        {L"\u20ac", L"%E2%82%AC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlEncode(c.text), c.encoded) << c.text;
}

TEST(ResolveRedirect, AbsoluteSchemeRelativePathAndRelativeLocations)
{
    // The base has a path and a query containing a slash. jobs2 replaces the last segment, ?page=2
    // keeps the path but replaces the query, and ../x from /node/api/v1/jobs climbs to
    // /node/api/x.
    ParsedUrl from;
    ASSERT_TRUE(ParseUrl(L"http://127.0.0.1:81/node/api/v1/jobs?x=/y", from));
    const struct {
        const wchar_t* location;
        const wchar_t* url;
    } cases[] = {
        {L"https://other:9/z", L"https://other:9/z"},
        {L"//other/z", L"http://other/z"},
        {L"/api/balance", L"http://127.0.0.1:81/api/balance"},
        {L"jobs2", L"http://127.0.0.1:81/node/api/v1/jobs2"},
        // A "://" in a query or path does not make a reference absolute.
        {L"/api/balance?next=http://evil:1/", L"http://127.0.0.1:81/api/balance?next=http://evil:1/"},
        {L"jobs2?u=https://evil/", L"http://127.0.0.1:81/node/api/v1/jobs2?u=https://evil/"},
        {L"?page=2", L"http://127.0.0.1:81/node/api/v1/jobs?page=2"},
        {L"", L"http://127.0.0.1:81/node/api/v1/jobs?x=/y"},
        // Fragments are never sent.
        {L"/api/balance#top", L"http://127.0.0.1:81/api/balance"},
        {L"#top", L"http://127.0.0.1:81/node/api/v1/jobs?x=/y"},
        {L"https://other/z?q=1#f?g", L"https://other/z?q=1"},
        // The scheme is read without regard to case.
        {L"HTTPS://other/z", L"https://other/z"},
        {L"Http://other:5/z", L"http://other:5/z"},
        // Dot segments, and a host without a path.
        {L"../x", L"http://127.0.0.1:81/node/api/x"},
        {L"/a/./b/../../../c", L"http://127.0.0.1:81/c"},
        {L"//other?q", L"http://other/?q"},
        {L"https://other?q", L"https://other/?q"},
        // Not followed: another scheme, or no host.
        {L"ftp://other/z", L""},
        {L"https:z", L""},
        {L"javascript:alert(1)", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveRedirect(from, c.location), c.url) << c.location;
}

TEST(JobArchive, OnlyPlainJobIdsAreAccepted)
{
    // Ids made only of dots, or starting with dots, pass when longer than two characters; . and ..
    // do not.
    for (const wchar_t* id : {L"a", L"job-1", L"Job_2.v3", L"...", L"..a", L"0"})
        EXPECT_TRUE(IsPlainJobId(id)) << id;
    for (const wchar_t* id :
         {L"", L".", L"..", L"../x", L"a/b", L"a\\b", L"c:x", L"a b", L"%2e%2e", L"a?b", L"a#b", L"\u00e9", L"a\r\nb"})
        EXPECT_FALSE(IsPlainJobId(id)) << id;
    // Windows device names, in any case, with or without an extension.
    for (const wchar_t* id : {L"CON", L"prn", L"Aux", L"NUL", L"nul.zip", L"COM1", L"com9.tar.gz", L"LPT1", L"lpt9",
                              L"CON.", L"AUX.x", L"CONIN$", L"conout$.zip"})
        EXPECT_FALSE(IsPlainJobId(id)) << "device name " << id;
    // Only exact device names, alone or before a dot, are refused; COM10, LPT12 and names merely
    // containing CON pass.
    for (const wchar_t* id : {L"CONSOLE", L"NULL", L"COM", L"COM10", L"LPT12", L"xCON", L"con-1", L"a.CON"})
        EXPECT_TRUE(IsPlainJobId(id)) << "not a device name " << id;
}

TEST(JobArchive, UrlAndFilePath)
{
    // The id is percent-encoded into a single path segment, so a slash inside it becomes %2F.
    EXPECT_EQ(JobAssetsUrl(L"https://s", L"job-1"), L"https://s/node/api/v1/jobs/job-1/assets");
    EXPECT_EQ(JobAssetsUrl(L"https://s", L"a/b c"), L"https://s/node/api/v1/jobs/a%2Fb%20c/assets");
    // A trailing backslash on the folder is not doubled, and an empty folder gives a bare file
    // name.
    EXPECT_EQ(JobArchivePath(L"C:\\out", L"j1"), L"C:\\out\\j1_max.zip");
    EXPECT_EQ(JobArchivePath(L"C:\\out\\", L"j1"), L"C:\\out\\j1_max.zip");
    EXPECT_EQ(JobArchivePath(L"", L"j1"), L"j1_max.zip");
}

}  // namespace
