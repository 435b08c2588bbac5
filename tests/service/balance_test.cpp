/*
 * Tests QueryBalance, which sends GET /api/balance with a bearer token and fills a BalanceInfo,
 * and FormatLimitText, which turns that info into a line of text. ServiceTest supplies base and a
 * fake service; each answer scripted with service.Script is taken by the next query. TokenRefused
 * is checked against the error text, and tokenMalformed separates a token refused before sending
 * from one the service refused.
 */
#include "service/balance.h"
#include "service_fixture.h"

using namespace zv;

namespace {

const wchar_t kBadToken[] =
    L"Invalid token: it may contain only letters (A-Z, a-z), digits and punctuation, with no spaces";

TEST(FormatLimitText, ReadsOnlyTheLimitAndWhatIsLeft)
{
    const struct {
        int32_t limit;
        int32_t left;
        const wchar_t* text;
    } cases[] = {
        {0, -1, L"Unlimited conversions"},
        {0, 4, L"Unlimited conversions"},
        {-1, 3, L""},
        {5, -1, L""},
        {5, 0, L"Daily limit reached (5/day)"},
        {5, 3, L"3 of 5 conversions left today"},
        {20, 25, L"25 of 20 conversions left today"},
    };
    for (const auto& c : cases) {
        BalanceInfo info;
        info.ok = false;  // ignored
        info.dailyLimit = c.limit;
        info.conversionsLeft = c.left;
        EXPECT_EQ(FormatLimitText(info), c.text) << c.limit << " " << c.left;
    }
}

class BalanceTest : public ServiceTest {};

TEST_F(BalanceTest, ReadsTheAnswerOrNamesTheFailure)
{
    const struct {
        int status;
        const char* body;
        bool ok;
        int32_t balance, limit, left;
        const wchar_t* error;
        const wchar_t* line;
        // The last row's body is 29 bytes against an announced 52, so the read fails as incomplete
        // and none of its fields are kept.
        uint64_t announced = 0;  // non-zero: the answer stops short of this length
    } cases[] = {
        {200, "{\"balance\":12,\"daily_limit\":5,\"conversions_left\":3}", true, 12, 5, 3, L"",
         L"3 of 5 conversions left today"},
        {200, "{\"balance\": 12, \"daily_limit\": 0}", true, 12, 0, -1, L"", L"Unlimited conversions"},
        {200, "{\"balance\":4,\"daily_limit\":5,\"conversions_left\":0}", true, 4, 5, 0, L"",
         L"Daily limit reached (5/day)"},
        {200, "{}", true, 0, -1, -1, L"", L""},
        {200, "{\"msg\":\"invalid token\",\"balance\":9}", false, 0, -1, -1, L"invalid_token", L""},
        {403, "missing or invalid bearer", false, 0, -1, -1, L"invalid_token", L""},
        {500, "", false, 0, -1, -1, L"Server returned HTTP 500", L""},
        {500, "database down", false, 0, -1, -1, L"database down", L""},
        {200, "{\"balance\":1,\"note\":\"Invalid Token\"}", true, 1, -1, -1, L"", L""},
        {200, "{\"balance\":12,\"daily_limit\":5", false, 0, -1, -1, L"Server answer incomplete", L"", 52},
    };
    for (const auto& c : cases) {
        service.Script(c.announced ? CutShort(c.status, c.body, c.announced) : Scripted(c.status, c.body));
        const BalanceInfo info = QueryBalance(base, kToken);
        EXPECT_EQ(info.ok, c.ok) << c.body;
        EXPECT_EQ(info.balance, c.balance) << c.body;
        EXPECT_EQ(info.dailyLimit, c.limit) << c.body;
        EXPECT_EQ(info.conversionsLeft, c.left) << c.body;
        EXPECT_EQ(info.error, c.error) << c.body;
        EXPECT_EQ(TokenRefused(info), std::wstring(c.error) == L"invalid_token") << c.body;
        EXPECT_EQ(FormatLimitText(info), c.line) << c.body;
    }
    const auto requests = service.Requests();
    // One request per row, so failing answers were still fetched once; the first shows the GET
    // path and the header built from kToken.
    ASSERT_EQ(requests.size(), std::size(cases));
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/api/balance");
    EXPECT_EQ(requests[0].Header("Authorization"), "Bearer test-token");
}

TEST_F(BalanceTest, TokenChecks)
{
    // The service's own endpoint refuses a wrong token with 401.
    EXPECT_EQ(QueryBalance(base, L"wrong").error, L"invalid_token");
    // Only the wrong-token query reached the service; the tokens refused below leave the count at
    // one.
    EXPECT_EQ(service.Requests().size(), 1u);
    // A blank is no token character: a blank token is not empty, but it is
    // refused like any other malformed one, without a request.
    const BalanceInfo blank = QueryBalance(base, L" ");
    EXPECT_EQ(blank.error, kBadToken) << "blank token";
    EXPECT_TRUE(blank.tokenMalformed) << "blank token";
    EXPECT_EQ(service.Requests().size(), 1u);

    // Nothing is sent for an empty token, nor for one that would break its header.
    const BalanceInfo empty = QueryBalance(base, L"");
    EXPECT_EQ(empty.error, L"token_empty");
    EXPECT_FALSE(empty.tokenMalformed) << "empty token";
    // An empty token counts as refused and reports token_empty, unlike the malformed one below.
    EXPECT_TRUE(TokenRefused(empty));
    // CR LF inside the token would add a header line; it is refused before sending and the error
    // text leaves the token out.
    const BalanceInfo broken = QueryBalance(base, L"abc\r\nX-Injected: 1");
    EXPECT_FALSE(broken.ok);
    EXPECT_EQ(broken.error, kBadToken);
    EXPECT_EQ(broken.error.find(L"abc"), std::wstring::npos);
    EXPECT_TRUE(broken.tokenMalformed) << "told as the token's own fault";
    EXPECT_FALSE(TokenRefused(broken)) << "not the service's refusal";
    EXPECT_EQ(service.Requests().size(), 1u);

    const BalanceInfo good = QueryBalance(base, kToken);
    EXPECT_TRUE(good.ok);
    EXPECT_EQ(good.balance, 12);
}

TEST_F(BalanceTest, RefusedConnection)
{
    // RefusedBaseUrl gives an address that refuses the connection; the error is kRefusedText and
    // the token is not blamed.
    const BalanceInfo info = QueryBalance(RefusedBaseUrl(), kToken);
    EXPECT_FALSE(info.ok);
    EXPECT_EQ(info.error, kRefusedText);
    EXPECT_FALSE(info.tokenMalformed) << "a connection failure, not the token's";
}

}  // namespace
