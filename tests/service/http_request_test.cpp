/*
 * Drives the HTTP client calls HttpGet, PostJob and SubmitJobFile against a local FakeService that
 * ServiceTest starts for each test. Each test then checks both the HttpResult the call returns and
 * the requests the service recorded. Before calling, a test scripts the answers the service is to
 * give. The cases cover the headers and body bytes sent, and how failures are reported through ok,
 * status, body, answerLost and tokenMalformed. They also cover redirects, where the token stays
 * only on the starting origin, and the size cap on answers.
 */
#include "service/http_request.h"
#include "service/job_submission.h"
#include "service_fixture.h"

#include <functional>
#include <vector>

using namespace zv;

namespace {

using fakeservice::Answer;
using fakeservice::RecordedRequest;

// Adds to ServiceTest a way to read the newest request the FakeService recorded.
class HttpRequestTest : public ServiceTest {
protected:
    // Copies the recorded list and returns its last entry, or a default RecordedRequest when
    // nothing arrived, so checks never index an empty vector.
    RecordedRequest LastRequest() const
    {
        const auto requests = service.Requests();
        return requests.empty() ? RecordedRequest() : requests.back();
    }
};

// A GET carries the bearer token and the User-Agent but no Content-Type, job-name header or body,
// and the answer's UTF-8 bytes come back decoded as wide text.
TEST_F(HttpRequestTest, GetSendsTokenAndUserAgentButNoContentType)
{
    // The answer holds a non-ASCII character as raw UTF-8 bytes, so the comparison below shows the
    // body is decoded and not widened byte by byte.
    service.SetJobsJson("[{\"job_id\":\"\xc3\xa9\"}]");
    const HttpResult result = HttpGet(base + L"/node/api/v1/jobs", kToken);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, L"[{\"job_id\":\"\u00e9\"}]");  // decoded from UTF-8

    const RecordedRequest request = LastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/node/api/v1/jobs");
    // The header is the word Bearer, a space, then kToken from the fixture header.
    EXPECT_EQ(request.Header("Authorization"), "Bearer test-token");
    EXPECT_EQ(request.Header("User-Agent"), "Zentrova-Platform/2.0");
    EXPECT_FALSE(request.HasHeader("Content-Type"));
    EXPECT_FALSE(request.HasHeader("X-Job-Name"));
    EXPECT_EQ(request.body, "");
}

// The body's first piece is given the explicit length 19: ten ASCII characters, two UTF-8 bytes,
// five more characters and CR LF. The NUL is appended as its own one-character string because a
// literal would end at it.
TEST_F(HttpRequestTest, PostJobSendsBodyBytesAndJobHeaders)
{
    // Bytes go out untouched: UTF-8, CR LF, a NUL.
    const std::string body = std::string("{\"name\":\"K\xc3\xbc"
                                         "che\"}\r\n",
                                         19) +
                             std::string(1, '\0') + "x";
    // Only an exact 5.1 or 5.2 target produces the version header; 5.3, an empty target and 5.2
    // with a trailing space send none.
    const struct {
        const wchar_t* target;
        const char* version;  // nullptr: no version header
    } cases[] = {
        {L"5.2", "5.2"}, {L"5.1", "5.1"}, {L"5.3", nullptr}, {L"", nullptr}, {L"5.2 ", nullptr},
    };
    // All cases share one service, so LastRequest reads the request this iteration just made.
    for (const auto& c : cases) {
        const HttpResult result = PostJob(base + L"/node/api/v1/jobs", kToken, body, L"\u00c4 b", c.target);
        EXPECT_TRUE(result.ok) << result.body;
        EXPECT_EQ(result.status, 201);

        const RecordedRequest request = LastRequest();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/node/api/v1/jobs");
        EXPECT_EQ(request.body, body);
        EXPECT_EQ(request.Header("Content-Type"), "application/json; charset=utf-8");
        // The job name is sent percent-encoded as UTF-8, the same output UrlEncode gives in
        // url_test, so the space becomes %20.
        EXPECT_EQ(request.Header("X-Job-Name"), "%C3%84%20b");
        EXPECT_EQ(request.Header("Authorization"), "Bearer test-token");
        // Presence is checked on its own so a case expecting no header fails here instead of
        // comparing against an empty value.
        EXPECT_EQ(request.HasHeader("X-Blender-Target-Version"), c.version != nullptr) << c.target;
        if (c.version) {
            EXPECT_EQ(request.Header("X-Blender-Target-Version"), c.version);
        }
    }
}

TEST_F(HttpRequestTest, SubmitJobFileSendsTheFileAsItIs)
{
    // The byte-order mark and the non-ASCII bytes must reach the service unchanged, neither
    // stripped nor re-encoded.
    const std::string bytes = "\xef\xbb\xbf{\"a\":\"\xe2\x82\xac\"}\n";  // BOM and all
    const std::wstring package = FilePath(L"1.json");
    WriteBytes(package, bytes);
    // The base URL has no path; the recorded path shows SubmitJobFile appends the jobs endpoint
    // itself.
    const HttpResult result = SubmitJobFile(base, package, kToken, L"scene_ab12cd34", L"5.1");
    EXPECT_TRUE(result.ok) << result.body;
    // Nothing was scripted, so this is the answer the FakeService gives a job post on its own.
    EXPECT_EQ(result.body, L"{\"job_id\":\"job-1\",\"status\":\"received\"}");
    const RecordedRequest request = LastRequest();
    EXPECT_EQ(request.path, "/node/api/v1/jobs");
    EXPECT_EQ(request.body, bytes);
    EXPECT_EQ(request.Header("X-Job-Name"), "scene_ab12cd34");

    const std::wstring missing = FilePath(L"missing.json");
    // A missing file gives ok false, status 0 and a message naming the path, the same shape as the
    // read failures in the next test.
    const HttpResult unread = SubmitJobFile(base, missing, kToken, L"x", L"5.1");
    EXPECT_FALSE(unread.ok);
    EXPECT_EQ(unread.status, 0);
    EXPECT_EQ(unread.body, L"Cannot read JSON file: " + missing);
    // Still one request: the failed read never reached the network.
    EXPECT_EQ(service.Requests().size(), 1u);
}

// The package goes whole or not at all: whatever keeps the file from being
// read whole, from its first byte to its end, keeps the request from being made.
TEST_F(HttpRequestTest, SubmitJobFileSendsTheWholeFileOrNothing)
{
    // Only the start of a package; the case using it keeps its writer handle open while the
    // submission runs.
    const std::string half = "{\"objects\": [\n  {\"object_name\": \"Box\"";
    std::string large = "{\"text\": \"";
    // 5 × 512 × 1024 is 2,621,440 filler bytes.
    large += std::string(5 * 512 * 1024, 'x');  // more than one read takes
    large += "\"}";
    struct Case {
        const char* what;
        // Makes the package and answers its path; the handles it keeps in
        // `open` (another program's) stay open during the send.
        std::function<std::wstring(std::vector<HANDLE>& open)> arrange;
        const std::string* sent;  // null: nothing is sent
    };
    // Only the large file is expected to go out; every other case must fail with the read message
    // and send nothing.
    const Case cases[] = {
        {"a package larger than one read",
         [&](std::vector<HANDLE>&) {
             const std::wstring path = FilePath(L"large.json");
             WriteBytes(path, large);
             return path;
         },
         &large},
        {"an empty file",
         [&](std::vector<HANDLE>&) {
             const std::wstring path = FilePath(L"empty.json");
             // A file that exists and opens but holds no bytes still counts as unreadable.
             WriteBytes(path, "");
             return path;
         },
         nullptr},
        {"a folder at the path",
         [&](std::vector<HANDLE>&) {
             const std::wstring path = FilePath(L"folder.json");
             // The path names a directory, so reading it as a file must fail.
             std::filesystem::create_directories(path);
             return path;
         },
         nullptr},
        {"a file another program holds without sharing it",
         [&](std::vector<HANDLE>& open) {
             const std::wstring path = FilePath(L"held.json");
             WriteBytes(path, large);
             // Share mode 0 denies any other open of the file, including the read SubmitJobFile
             // attempts.
             open.push_back(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
             return path;
         },
         nullptr},
        {"a package another program is still writing, half of it there",
         [&](std::vector<HANDLE>& open) {
             const std::wstring path = FilePath(L"half.json");
             // The writer shares read and write, so the file can be opened; the case expects
             // refusal anyway while this handle stays open.
             const HANDLE writer = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
             DWORD written = 0;
             WriteFile(writer, half.data(), static_cast<DWORD>(half.size()), &written, nullptr);
             open.push_back(writer);
             return path;
         },
         nullptr},
#ifdef ZV_SHORT_READ_FILE
        // A kernel attribute file, reached through a link the build makes: its
        // size says more than reading it gives.
        {"a file that reads shorter than its size",
         [](std::vector<HANDLE>&) {
             const std::wstring path = ZV_SHORT_READ_FILE;
             // Confirms the premise, a reported size larger than what reading returns, before the
             // submission depends on it.
             EXPECT_GT(std::filesystem::file_size(path), ReadBytes(path).size()) << "the file reads shorter";
             return path;
         },
         nullptr},
#endif
    };
    // The request count is taken before each submission so the checks count only requests this
    // case made.
    for (const Case& c : cases) {
        std::vector<HANDLE> open;
        const std::wstring path = c.arrange(open);
        // An invalid handle means the other program never held the file and the case would prove
        // nothing, so the test stops.
        for (HANDLE handle : open)
            ASSERT_NE(handle, INVALID_HANDLE_VALUE) << c.what << ": the other program's handle";
        const size_t requestsBefore = service.Requests().size();
        const HttpResult result = SubmitJobFile(base, path, kToken, L"job", L"5.2");
        // Handles close only after the call returns, so they were held for the whole submission;
        // closing them also lets TearDown remove the folder.
        for (HANDLE handle : open)
            CloseHandle(handle);
        const std::vector<RecordedRequest> requests = service.Requests();
        if (c.sent) {
            EXPECT_TRUE(result.ok) << c.what << ": " << result.body;
            ASSERT_EQ(requests.size(), requestsBefore + 1) << c.what << ": one request";
            // Comparing with == inside EXPECT_TRUE keeps a failure from printing two
            // multi-megabyte strings, as EXPECT_EQ would.
            EXPECT_TRUE(requests.back().body == *c.sent) << c.what << ": the whole file is the body";
        } else {
            EXPECT_FALSE(result.ok) << c.what;
            EXPECT_EQ(result.status, 0) << c.what;
            EXPECT_EQ(result.body, L"Cannot read JSON file: " + path) << c.what;
            EXPECT_EQ(requests.size(), requestsBefore) << c.what << ": nothing sent";
        }
    }
}

// Each case scripts one answer for one GET, and status echoes the HTTP code in every case. ok
// follows the 2xx range, so 204 and 299 pass. body keeps the service's text, or names the status
// when that text is empty.
TEST_F(HttpRequestTest, FailuresKeepTheServiceTextOrNameTheStatus)
{
    const struct {
        Answer answer;
        bool ok;
        const wchar_t* body;
    } cases[] = {
        {Scripted(401, "{\"error\":\"missing or invalid token\"}"), false, L"{\"error\":\"missing or invalid token\"}"},
        {Scripted(500, ""), false, L"Server returned HTTP 500"},
        {Scripted(500, "Internal error"), false, L"Internal error"},
        {Scripted(404, ""), false, L"Server returned HTTP 404"},
        {Scripted(204, ""), true, L""},
        {Scripted(299, "edge"), true, L"edge"},
        {Scripted(302, ""), false, L"Server returned HTTP 302"},  // a redirect without Location
        // Answers that end before their announced length are never believed.
        {CutShort(200, "{\"balance\":12", 52), false, L"Server answer incomplete"},
        {CutShort(200, "", 10), false, L"Server answer incomplete"},
        {CutShort(500, "database", 40), false, L"Server answer incomplete"},
    };
    for (const auto& c : cases) {
        service.Script(c.answer);
        const HttpResult result = HttpGet(base + L"/api/balance", kToken);
        EXPECT_EQ(result.ok, c.ok) << c.answer.status;
        EXPECT_EQ(result.status, c.answer.status);
        EXPECT_EQ(result.body, c.body);
    }

    // With no length announced there is nothing to fall short of, so the full body is accepted.
    Answer unannounced = Scripted(200, "{\"balance\":1}");
    unannounced.length = fakeservice::LengthMode::Absent;
    service.Script(unannounced);
    const HttpResult whole = HttpGet(base + L"/api/balance", kToken);
    EXPECT_TRUE(whole.ok);
    EXPECT_EQ(whole.body, L"{\"balance\":1}");
}

// These failures all give ok false and status 0, and only the token cases set tokenMalformed; none
// of them reaches the service.
TEST_F(HttpRequestTest, ClientSideFailures)
{
    const std::wstring badToken =
        L"Invalid token: it may contain only letters (A-Z, a-z), digits and punctuation, with no spaces";
    // The NUL token is built with length 3 because a wide literal would end at the NUL. The DEL
    // and C1 literals are split so the hex escape does not swallow the following b, which is a hex
    // digit.
    const struct {
        const char* what;
        std::wstring url;
        std::wstring token;
        std::wstring body;
    } cases[] = {
        {"short URL", L"ab", kToken, L"Invalid URL: ab"},
        {"no scheme", L"127.0.0.1/api/balance", kToken, L"Invalid URL: 127.0.0.1/api/balance"},
        {"refused connection", RefusedBaseUrl() + L"/api/balance", kToken, kRefusedText},
        {"line feed in token", base + L"/api/balance", L"a\nb", badToken},
        {"tab in token", base + L"/api/balance", L"a\tb", badToken},
        {"NUL in token", base + L"/api/balance", std::wstring(L"a\0b", 3), badToken},
        {"unit separator in token", base + L"/api/balance", L"ab\x1f", badToken},
        {"DEL in token", base + L"/api/balance",
         L"a\x7f"
         L"b",
         badToken},
        {"C1 next-line in token", base + L"/api/balance",
         L"a\x85"
         L"b",
         badToken},
    };
    for (const auto& c : cases) {
        const HttpResult result = HttpGet(c.url, c.token);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_EQ(result.status, 0) << c.what;
        EXPECT_EQ(result.body, c.body) << c.what;
        // The token is blamed only for the badToken message, never for a bad URL or a refused
        // connection.
        EXPECT_EQ(result.tokenMalformed, c.body == badToken) << c.what << ": told as the token's fault";
    }
    // The refused case used another port, and each bad token stopped the call before sending.
    EXPECT_TRUE(service.Requests().empty());
}

// Whether a failed submission may still have left a job with the service:
// only when the whole request, body included, went out and the answer did
// not come back whole.
TEST_F(HttpRequestTest, AnAnswerLostAfterTheWholeRequestIsToldApartFromASendThatFailed)
{
    const std::string small = "{\"scene\":1}";
    // 32 << 20 is 33,554,432 bytes, so the upload is still in progress when the service resets
    // right after reading the head.
    const std::string large(32u << 20, 'x');  // more than the loopback buffers hold
    // Transport failures give this prefix followed by an error code, so only the start of the body
    // is compared.
    const std::wstring failed = L"HTTP request failed, GetLastError=";
    // Builds a scripted answer whose connection ends the given way instead of completing normally.
    const auto ending = [](fakeservice::Ending how, int status, const std::string& body) {
        Answer answer = Scripted(status, body);
        answer.ending = how;
        return answer;
    };
    // answerLost is expected only when the body arrived whole and the answer then failed. In the
    // last two cases the status line came back, so status is 201 while the answer still counts as
    // lost.
    const struct {
        const char* label;
        bool reachable;  // false: nothing listens at the address
        Answer answer;
        const std::string* sent;
        bool answerLost;
        int status;
        std::wstring bodyStart;  // the result's text starts so
        bool bodyArrived;        // the stand-in read the whole request body
    } cases[] = {
        {"accepted", true, Scripted(201, "{\"job_id\":\"j\"}"), &small, false, 201, L"{\"job_id\"", true},
        {"refused with a whole answer", true, Scripted(500, "Internal error"), &small, false, 500, L"Internal error",
         true},
        {"nothing listens", false, Answer(), &small, false, 0, failed, false},
        {"reset while the body was being sent", true, ending(fakeservice::Ending::ResetAfterHead, 201, ""), &large,
         false, 0, failed, false},
        {"reset after the whole body", true, ending(fakeservice::Ending::ResetAfterBody, 201, ""), &small, true, 0,
         failed, true},
        {"closed unanswered after the whole body", true, ending(fakeservice::Ending::SilentClose, 201, ""), &small,
         true, 0, failed, true},
        {"answer cut short", true, CutShort(201, "{\"job_id\"", 40), &small, true, 201, L"Server answer incomplete",
         true},
        {"reset in the middle of the answer", true,
         ending(fakeservice::Ending::ResetInAnswer, 201, "{\"job_id\":\"j-000000000000000000000000\"}"), &small, true,
         201, L"", true},
    };
    const std::wstring refused = RefusedBaseUrl();
    for (const auto& c : cases) {
        const size_t before = service.Requests().size();
        if (c.reachable)
            service.Script(c.answer);
        const HttpResult result =
            PostJob((c.reachable ? base : refused) + L"/node/api/v1/jobs", kToken, *c.sent, L"n", L"5.2");
        // ok is the 2xx test on status, cleared by answerLost; for example, the cut-short 201 has
        // answerLost true, so ok is false.
        EXPECT_EQ(result.ok, !c.answerLost && c.status >= 200 && c.status <= 299) << c.label;
        EXPECT_EQ(result.answerLost, c.answerLost) << c.label << ": " << result.body;
        EXPECT_EQ(result.status, c.status) << c.label;
        // rfind from position 0 can only match at the start, so this is a prefix test; an empty
        // bodyStart matches any text.
        EXPECT_EQ(result.body.rfind(c.bodyStart, 0), 0u) << c.label << ": " << result.body;
        const auto requests = service.Requests();
        // A body counts as arrived only if a new request was recorded and its body equals what was
        // sent.
        const bool arrived = requests.size() > before && requests.back().body == *c.sent;
        EXPECT_EQ(arrived, c.bodyArrived) << c.label << ": the body the stand-in read";
    }
}

// The token belongs to the service's origin: a redirect elsewhere is followed
// without it.
TEST_F(HttpRequestTest, RedirectToAnotherPortDropsTheToken)
{
    // A second FakeService on another port is another origin, even on the same loopback host.
    fakeservice::FakeService elsewhere;
    ASSERT_TRUE(elsewhere.Start());
    Answer redirect = Scripted(302, "");
    redirect.location = "http://127.0.0.1:" + std::to_string(elsewhere.Port()) + "/node/api/v1/jobs";
    service.Script(redirect);
    elsewhere.Script(Scripted(200, "[]"));

    const HttpResult result = HttpGet(base + L"/node/api/v1/jobs", kToken);
    EXPECT_TRUE(result.ok) << result.body;
    EXPECT_EQ(result.body, L"[]");
    // The first service saw only the original request; the follow-up went to the other port.
    ASSERT_EQ(service.Requests().size(), 1u);
    EXPECT_EQ(service.Requests()[0].Header("Authorization"), "Bearer test-token");
    const auto forwarded = elsewhere.Requests();
    ASSERT_EQ(forwarded.size(), 1u);
    EXPECT_EQ(forwarded[0].path, "/node/api/v1/jobs");
    EXPECT_FALSE(forwarded[0].HasHeader("Authorization"));
    elsewhere.Stop();
}

// Relative Locations stay on the origin and keep the token; a 303 after a POST becomes a bodiless
// GET, and a loop stops after a bounded number of follow-ups.
TEST_F(HttpRequestTest, RedirectsOnTheSameOriginKeepTheTokenAndAreBounded)
{
    Answer redirect = Scripted(307, "");
    redirect.location = "/api/balance";
    service.Script(redirect);
    // The first request gets the 307, and the follow-up, with nothing more scripted, gets the
    // service's own answer.
    const HttpResult result = HttpGet(base + L"/balance-old", kToken);
    EXPECT_TRUE(result.ok) << result.body;
    auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].path, "/api/balance");
    EXPECT_EQ(requests[1].Header("Authorization"), "Bearer test-token");

    // A POST answered with 303 goes on as a GET without body.
    Answer seeOther = Scripted(303, "");
    seeOther.location = "/node/api/v1/jobs";
    service.Script(seeOther);
    EXPECT_TRUE(PostJob(base + L"/node/api/v1/jobs", kToken, "{}", L"n", L"5.2").ok);
    requests = service.Requests();
    // Two more requests: the POST answered 303 and the GET that followed it.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[3].method, "GET");
    EXPECT_EQ(requests[3].body, "");
    EXPECT_FALSE(requests[3].HasHeader("Content-Type"));

    // A redirect loop ends with the last redirect as the answer.
    redirect.location = "/loop";
    // Ten redirects are queued, more than get used, so the client's own limit ends the loop.
    for (int i = 0; i < 10; ++i)
        service.Script(redirect);
    const HttpResult looped = HttpGet(base + L"/loop", kToken);
    EXPECT_FALSE(looped.ok);
    EXPECT_EQ(looped.status, 307);
    EXPECT_EQ(looped.body, L"Server returned HTTP 307");
    // Six requests: the original plus five follow-ups, after which the sixth 307 is returned as
    // the answer.
    EXPECT_EQ(service.Requests().size(), 4u + 6u);
}

// The token stays with the origin it was meant for: a host change alone
// counts, and once a chain has left, the token does not come back with it.
TEST_F(HttpRequestTest, TokenNeverFollowsAChainThatLeftTheOrigin)
{
    fakeservice::FakeService elsewhere;
    ASSERT_TRUE(elsewhere.Start());
    const std::string home = "http://127.0.0.1:" + std::to_string(service.Port());
    const std::string away = "http://127.0.0.1:" + std::to_string(elsewhere.Port());

    // Answers are used in order: the service sends the chain away, the other service sends it
    // back, and the service's next answer ends it.
    Answer leave = Scripted(302, "");
    leave.location = away + "/detour";
    Answer comeBack = Scripted(307, "");
    comeBack.location = home + "/api/balance";
    service.Script(leave);
    elsewhere.Script(comeBack);
    service.Script(Scripted(200, "{\"balance\":1}"));
    HttpResult result = HttpGet(base + L"/api/balance", kToken);
    EXPECT_TRUE(result.ok) << result.body;
    auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Header("Authorization"), "Bearer test-token") << "first hop";
    EXPECT_FALSE(elsewhere.Requests().at(0).HasHeader("Authorization")) << "other origin";
    EXPECT_EQ(requests[1].path, "/api/balance");
    EXPECT_FALSE(requests[1].HasHeader("Authorization")) << "back on the service after leaving it";
    elsewhere.Stop();

    // Same port, another name for the same machine.
    Answer rename = Scripted(302, "");
    rename.location = "http://localhost:" + std::to_string(service.Port()) + "/api/balance";
    service.Script(rename);
    service.Script(Scripted(200, "{\"balance\":1}"));
    result = HttpGet(base + L"/api/balance", kToken);
    EXPECT_TRUE(result.ok) << result.body;
    requests = service.Requests();
    ASSERT_EQ(requests.size(), 4u);
    // The Host header shows the follow-up really went out under the localhost name.
    EXPECT_EQ(requests[3].Header("Host"), "localhost:" + std::to_string(service.Port()));
    EXPECT_FALSE(requests[3].HasHeader("Authorization")) << "host changed, port kept";
}

// After a redirected POST, 301, 302 and 303 continue as a GET with no body or Content-Type, while
// 307 and 308 resend the POST with its body; each Location is relative, so the token stays.
TEST_F(HttpRequestTest, RedirectedPostKeepsMethodAndBodyOnlyFor307And308)
{
    const struct {
        int status;
        const char* method;
        bool keepsBody;
    } cases[] = {
        {301, "GET", false}, {302, "GET", false}, {303, "GET", false}, {307, "POST", true}, {308, "POST", true},
    };
    const std::string body = "{\"scene\":1}";
    // Each case queues the redirect and the 201 that ends it, so LastRequest is the redirected
    // request.
    for (const auto& c : cases) {
        Answer redirect = Scripted(c.status, "");
        redirect.location = "/node/api/v1/jobs/next";
        service.Script(redirect);
        service.Script(Scripted(201, "{}"));
        const HttpResult result = PostJob(base + L"/node/api/v1/jobs", kToken, body, L"n", L"5.2");
        EXPECT_TRUE(result.ok) << c.status << ": " << result.body;
        const RecordedRequest next = LastRequest();
        EXPECT_EQ(next.path, "/node/api/v1/jobs/next") << c.status;
        EXPECT_EQ(next.method, c.method) << c.status;
        EXPECT_EQ(next.body, c.keepsBody ? body : "") << c.status;
        EXPECT_EQ(next.HasHeader("Content-Type"), c.keepsBody) << c.status;
        EXPECT_EQ(next.Header("Authorization"), "Bearer test-token") << c.status;
    }

    // A GET stays a GET whatever the redirect.
    Answer moved = Scripted(301, "");
    moved.location = "/api/balance";
    service.Script(moved);
    EXPECT_TRUE(HttpGet(base + L"/old", kToken).ok);
    EXPECT_EQ(LastRequest().method, "GET");
}

TEST_F(HttpRequestTest, AnswersOverTheSizeCapAreRefused)
{
    // 32 × 1024 × 1024 = 33,554,432 bytes, the 32 MiB named in the message.
    const uint64_t cap = 32ull * 1024 * 1024;
    const std::wstring tooLarge = L"Server answer too large (over 32 MiB)";

    // Refused on the announced length alone, before anything is read.
    Answer announced = CutShort(200, "{}", 1ull << 30);
    // The answer announces 1,073,741,824 bytes but sends two; without a refusal based on the
    // header, this would be reported as incomplete.
    service.Script(announced);
    HttpResult result = HttpGet(base + L"/node/api/v1/jobs", kToken);
    EXPECT_FALSE(result.ok) << "announced 1 GiB";
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, tooLarge) << "announced 1 GiB";

    // Without a length the count of bytes read decides: one byte over is too many.
    Answer unannounced;
    unannounced.length = fakeservice::LengthMode::Absent;
    // cap + 1 is 33,554,433 bytes, the smallest stream that must be refused.
    unannounced.streamBytes = cap + 1;
    service.Script(unannounced);
    result = HttpGet(base + L"/node/api/v1/jobs", kToken);
    EXPECT_FALSE(result.ok) << "streamed past the cap";
    EXPECT_EQ(result.body, tooLarge) << "streamed past the cap";
}

}  // namespace
