// Which tokens may be sent: printable ASCII only, checked once for every
// request, and a refused token never reaches the service.
#include "service/api_token.h"
#include "service/file_download.h"
#include "service/http_request.h"
#include "service/job_submission.h"
#include "service_fixture.h"

using namespace zv;

namespace {

// Text every request returns instead of sending when the token fails IsWellFormedToken; it is the
// same for every request kind and does not repeat the token.
const wchar_t kBadToken[] =
    L"Invalid token: it may contain only letters (A-Z, a-z), digits and punctuation, with no spaces";

struct TokenCase {
    const char* label;
    std::wstring token;
    bool wellFormed;
};

// Well-formed means each character is printable ASCII from '!' to '~'. Wide characters are checked
// before any narrowing, so U+010A, whose low byte is a line feed, is refused. The empty token
// passes here; callers reject it with their own error.
const TokenCase kTokenCases[] = {
    {"plain service token", L"zv_live_4f9A-b.c~d", true},
    {"lowest printable character", L"a!b", true},
    {"highest printable character", L"a~b", true},
    {"every printable character", L"!\"#$%&'()*+,-./0123456789:;<=>?@AZ[\\]^_`az{|}~", true},
    {"empty (the callers' own message)", L"", true},
    {"blank inside", L"abc def", false},
    {"blank alone", L" ", false},
    {"tab", L"a\tb", false},
    {"line feed", L"a\nb", false},
    {"carriage return", L"a\rb", false},
    {"NUL", std::wstring(L"a\0b", 3), false},
    {"DEL",
     L"a\x7f"
     L"b",
     false},
    {"C1 next-line",
     L"a\x85"
     L"b",
     false},
    {"no-break space",
     L"a\xa0"
     L"b",
     false},
    {"e acute", L"caf\xe9", false},
    {"U+010A (narrows to a line feed)",
     L"ab\x010a"
     L"cd",
     false},
    {"U+010D (narrows to a carriage return)",
     L"ab\x010d"
     L"cd",
     false},
    {"fullwidth A",
     L"\xff21"
     L"bc",
     false},
    {"surrogate pair", L"a\xd83d\xde00", false},
};

TEST(IsWellFormedToken, PrintableAsciiOnly)
{
    for (const auto& c : kTokenCases)
        EXPECT_EQ(IsWellFormedToken(c.token), c.wellFormed) << c.label;
}

class ApiTokenTest : public ServiceTest {};

TEST_F(ApiTokenTest, EveryRequestRefusesABadTokenBeforeSending)
{
    const std::wstring package = FilePath(L"1.json");
    WriteBytes(package, "{}");
    const std::wstring archive = FilePath(L"j1_max.zip");
    // Only the refused tokens are tried; each goes through a GET, a job submission and a download.
    for (const auto& c : kTokenCases) {
        if (c.wellFormed)
            continue;
        // A refused request has status 0 and tokenMalformed set, telling a bad token apart from a
        // refusal by the service.
        const HttpResult get = HttpGet(base + L"/api/balance", c.token);
        EXPECT_FALSE(get.ok) << c.label << ": get";
        EXPECT_EQ(get.status, 0) << c.label << ": get";
        EXPECT_EQ(get.body, kBadToken) << c.label << ": get";
        EXPECT_TRUE(get.tokenMalformed) << c.label << ": get";
        const HttpResult post = SubmitJobFile(base, package, c.token, L"job", L"5.2");
        EXPECT_FALSE(post.ok) << c.label << ": submission";
        EXPECT_EQ(post.body, kBadToken) << c.label << ": submission";
        EXPECT_TRUE(post.tokenMalformed) << c.label << ": submission";
        const HttpResult download =
            DownloadToFile(base + L"/node/api/v1/jobs/j1/assets", c.token, archive, nullptr, nullptr, nullptr);
        EXPECT_FALSE(download.ok) << c.label << ": download";
        EXPECT_EQ(download.body, kBadToken) << c.label << ": download";
        EXPECT_TRUE(download.tokenMalformed) << c.label << ": download";
    }
    // After all three request kinds for every bad token, the service has seen no request and no
    // archive file exists.
    EXPECT_TRUE(service.Requests().empty()) << "nothing reached the service";
    EXPECT_FALSE(std::filesystem::exists(archive)) << "no download file";
    // A good token still gets through afterwards, so refusing a token leaves no lasting state.
    const HttpResult good = HttpGet(base + L"/api/balance", kToken);
    EXPECT_TRUE(good.ok) << "a good token still goes";
    EXPECT_FALSE(good.tokenMalformed) << "a good token";
}

}  // namespace
