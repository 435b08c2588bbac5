/*
 * Tests DownloadToFile, which streams an HTTP answer into a target file with progress callbacks
 * and an optional cancel flag. Also tests DownloadJobArchive, which checks a job id and downloads
 * that job's assets as <id>_max.zip into a folder. ServiceTest provides base, folder and a fake
 * service, and each Script call sets the next answer. ProgressLog records every (received, total)
 * callback and can raise the cancel flag from inside one. File content is compared byte for byte
 * with the pattern the service streams, and failures must leave no file while a refused answer
 * keeps an earlier one.
 */
#include "service/file_download.h"
#include "service/job_archive.h"
#include "service_fixture.h"

#include <vector>

using namespace zv;

namespace {

using fakeservice::Answer;
using fakeservice::LengthMode;

// cancelAfterFirst, when set, is raised by the first callback, so the download stops after one
// chunk.
struct ProgressLog {
    std::vector<std::pair<uint64_t, uint64_t>> calls;  // (received, total)
    std::atomic<bool>* cancelAfterFirst = nullptr;
};

// Progress callback in the void* context form DownloadToFile takes; it appends each call and, if
// armed, sets the flag on every call, which matters only for the first.
void RecordProgress(void* context, uint64_t received, uint64_t total)
{
    ProgressLog* log = static_cast<ProgressLog*>(context);
    log->calls.emplace_back(received, total);
    if (log->cancelAfterFirst)
        log->cancelAfterFirst->store(true);
}

// Byte i is the service's StreamPatternByte(i), so a missing, repeated or reordered chunk shows as
// a mismatch.
std::string Pattern(uint64_t size)
{
    std::string bytes(static_cast<size_t>(size), '\0');
    for (uint64_t i = 0; i < size; ++i)
        bytes[static_cast<size_t>(i)] = fakeservice::StreamPatternByte(i);
    return bytes;
}

// Answer streaming `bytes` pattern bytes as a zip, with Content-Length handled as `length` says.
Answer Stream(uint64_t bytes, LengthMode length)
{
    Answer answer;
    answer.contentType = "application/zip";
    answer.streamBytes = bytes;
    answer.length = length;
    return answer;
}

class DownloadTest : public ServiceTest {
protected:
    HttpResult Download(ProgressLog& log, const std::atomic<bool>* cancel = nullptr)
    {
        // Same job assets URL every time; cancel defaults to null, meaning no flag.
        return DownloadToFile(base + L"/node/api/v1/jobs/j1/assets", kToken, target, RecordProgress, &log, cancel);
    }

    void SetUp() override
    {
        ServiceTest::SetUp();
        // j1_max.zip is also the name DownloadJobArchive gives job j1, which the replace test
        // relies on.
        target = FilePath(L"j1_max.zip");
    }

    bool TargetExists() const { return std::filesystem::exists(target); }

    std::wstring target;
};

// Progress comes once per chunk of at most 64 KiB, rising to the file's size.
void ExpectProgress(const ProgressLog& log, uint64_t size, uint64_t total)
{
    ASSERT_FALSE(log.calls.empty());
    // received must rise strictly by at most 65536 per call and end at exactly size; total stays
    // fixed, 0 when no length was sent.
    uint64_t previous = 0;
    for (const auto& call : log.calls) {
        EXPECT_GT(call.first, previous);
        EXPECT_LE(call.first - previous, 65536u);
        EXPECT_EQ(call.second, total);
        previous = call.first;
    }
    EXPECT_EQ(previous, size);
}

TEST_F(DownloadTest, StreamsTheAnswerIntoTheFile)
{
    const struct {
        uint64_t size;
        LengthMode length;
    } cases[] = {
        {1536 * 1024 + 7, LengthMode::Exact},
        {300000, LengthMode::Absent},  // no length: whatever arrives is the file
        {0, LengthMode::Exact},
    };
    for (const auto& c : cases) {
        // An older file of the same name is written first, so each row shows the download replaces
        // it rather than appending.
        WriteBytes(target, "an older file of the same name");
        service.Script(Stream(c.size, c.length));
        ProgressLog log;
        const HttpResult result = Download(log);
        EXPECT_TRUE(result.ok) << result.body;
        EXPECT_EQ(result.status, 200);
        EXPECT_EQ(result.body, L"");
        EXPECT_TRUE(ReadBytes(target) == Pattern(c.size)) << c.size;
        // A zero-byte answer gives an empty file and no progress call at all.
        if (c.size == 0) {
            EXPECT_TRUE(log.calls.empty());
        } else {
            // total is the announced size only when Content-Length was exact; with none the
            // callback gets 0.
            ExpectProgress(log, c.size, c.length == LengthMode::Exact ? c.size : 0);
        }
    }
    const auto requests = service.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/node/api/v1/jobs/j1/assets");
    EXPECT_EQ(requests[0].Header("Authorization"), "Bearer test-token");
    EXPECT_EQ(requests[0].Header("User-Agent"), "Zentrova-Platform/2.0");
}

TEST_F(DownloadTest, FailuresLeaveNoFile)
{
    // Announces 100 bytes but sends 90, so even a 200 fails as incomplete.
    Answer truncated = Scripted(200, std::string(90, 'z'));
    truncated.length = LengthMode::Announce;
    truncated.announcedLength = 100;
    const struct {
        Answer answer;
        int32_t status;
        const wchar_t* body;
    } cases[] = {
        {truncated, 200, L"Download incomplete"},
        {Scripted(404, "{\"error\":\"job not found\"}"), 404, L"Server returned HTTP 404"},
        {Scripted(500, ""), 500, L"Server returned HTTP 500"},
        {Scripted(302, ""), 302, L"Server returned HTTP 302"},
    };
    // Any status but 200 fails with its code in the body, including a 302 with no location, and
    // none leaves a file.
    for (const auto& c : cases) {
        service.Script(c.answer);
        ProgressLog log;
        const HttpResult result = Download(log);
        EXPECT_FALSE(result.ok) << c.body;
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.body, c.body);
        EXPECT_FALSE(TargetExists()) << c.body;
    }

    // A refused answer does not touch a file that was there before.
    WriteBytes(target, "keep me");
    service.Script(Scripted(404, ""));
    ProgressLog log;
    EXPECT_FALSE(Download(log).ok);
    EXPECT_EQ(ReadBytes(target), "keep me");
}

TEST_F(DownloadTest, ClientSideFailures)
{
    ProgressLog log;
    // The path's folder does not exist, so the file cannot be created.
    const std::wstring noFolder = FilePath(L"missing\\j1_max.zip");
    HttpResult result =
        DownloadToFile(base + L"/node/api/v1/jobs/j1/assets", kToken, noFolder, RecordProgress, &log, nullptr);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.body, L"Server returned HTTP 404");  // the stand-in has no archive yet

    // With an archive set the answer is 200, so the failure to create the file keeps status 200
    // and names the path.
    service.SetArchive("j1", "PK");
    result = DownloadToFile(base + L"/node/api/v1/jobs/j1/assets", kToken, noFolder, RecordProgress, &log, nullptr);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, L"Cannot create file: " + noFolder);

    // A refused connection reports status 0.
    result = DownloadToFile(RefusedBaseUrl() + L"/x", kToken, target, RecordProgress, &log, nullptr);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.body, kRefusedText);

    // An unparsable URL fails before any request, with no callback and no file.
    result = DownloadToFile(L"nonsense", kToken, target, RecordProgress, &log, nullptr);
    EXPECT_EQ(result.body, L"Invalid URL: nonsense");
    EXPECT_TRUE(log.calls.empty());
    EXPECT_FALSE(TargetExists());

    // Without a callback or a cancel flag.
    result = DownloadToFile(base + L"/node/api/v1/jobs/j1/assets", kToken, target, nullptr, nullptr, nullptr);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(ReadBytes(target), "PK");
}

TEST_F(DownloadTest, CancelStopsAtTheNextChunkAndRemovesThePartialFile)
{
    std::atomic<bool> cancel(false);
    ProgressLog log;
    log.cancelAfterFirst = &cancel;  // as if the panel closed during the first chunk
    service.Script(Stream(2 * 1024 * 1024, LengthMode::Exact));
    const HttpResult result = Download(log, &cancel);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, L"cancelled");
    // One progress call: the flag raised inside it is seen before the next chunk, and the partial
    // file is removed.
    EXPECT_EQ(log.calls.size(), 1u);
    EXPECT_FALSE(TargetExists());

    // Set before the first chunk: nothing is written.
    ProgressLog untouched;
    // cancel is still true from the first part, so this download stops before any chunk is
    // written.
    service.Script(Stream(2 * 1024 * 1024, LengthMode::Exact));
    EXPECT_EQ(Download(untouched, &cancel).body, L"cancelled");
    EXPECT_TRUE(untouched.calls.empty());
    EXPECT_FALSE(TargetExists());
}

TEST_F(DownloadTest, RedirectToAnotherPortDropsTheToken)
{
    // Second fake service on its own port; the redirect points at it, so the token must not
    // follow.
    fakeservice::FakeService storage;
    ASSERT_TRUE(storage.Start());
    Answer redirect = Scripted(302, "");
    redirect.location = "http://127.0.0.1:" + std::to_string(storage.Port()) + "/blob/j1.zip?sig=abc";
    service.Script(redirect);
    storage.Script(Scripted(200, "PK-archive"));

    ProgressLog log;
    const HttpResult result = Download(log);
    EXPECT_TRUE(result.ok) << result.body;
    EXPECT_EQ(ReadBytes(target), "PK-archive");
    const auto fetched = storage.Requests();
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched[0].path, "/blob/j1.zip?sig=abc");
    // The redirected GET carries no Authorization header because it goes to another port.
    EXPECT_FALSE(fetched[0].HasHeader("Authorization"));
    storage.Stop();
}

TEST_F(DownloadTest, JobArchiveRefusesUnsafeJobIds)
{
    service.SetArchive("", "PK-any");
    // Ids with dot-only path parts, path separators, blanks, empty text, or reserved device names
    // in any case or with an extension are refused with status 0 before any request or file.
    for (const wchar_t* id : {L"..", L"..\\..\\evil", L"a/b", L"x y", L"", L"CON", L"nul.x", L"Com1.zip"}) {
        const HttpResult refused = DownloadJobArchive(base, kToken, id, folder.wstring(), nullptr, nullptr, nullptr);
        EXPECT_FALSE(refused.ok) << id;
        EXPECT_EQ(refused.status, 0);
        EXPECT_EQ(refused.body, kRefusedJobIdText);
    }
    EXPECT_TRUE(service.Requests().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder));

    // Letters, digits, dash, dot and underscore pass; the file is <id>_max.zip and the id goes
    // unchanged into the assets path.
    const HttpResult result =
        DownloadJobArchive(base, kToken, L"job-7.v2_x", folder.wstring(), nullptr, nullptr, nullptr);
    EXPECT_TRUE(result.ok) << result.body;
    EXPECT_EQ(ReadBytes(FilePath(L"job-7.v2_x_max.zip")), "PK-any");
    ASSERT_EQ(service.Requests().size(), 1u);
    EXPECT_EQ(service.Requests()[0].path, "/node/api/v1/jobs/job-7.v2_x/assets");
}

TEST_F(DownloadTest, JobArchiveReplacesAnEarlierZipOfTheSameName)
{
    WriteBytes(target, "an earlier download of the job");
    service.SetArchive("j1", "PK-new");
    // j1 maps to target, so the earlier file with that name is overwritten; no .part file may
    // remain beside it afterwards.
    const HttpResult result = DownloadJobArchive(base, kToken, L"j1", folder.wstring(), nullptr, nullptr, nullptr);
    EXPECT_TRUE(result.ok) << result.body;
    EXPECT_EQ(ReadBytes(target), "PK-new") << "the complete download replaces the earlier zip";
    EXPECT_FALSE(std::filesystem::exists(target + L".part")) << "no partial file left";
}

}  // namespace
