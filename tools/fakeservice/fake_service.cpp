/*
 * Runs a loopback HTTP server on one thread that serves one connection at a time and can be
 * scripted to misbehave. Serve polls for connections and hands each to HandleConnection, which
 * reads the head and body and asks AnswerFor for the answer. AnswerFor records the request, then
 * uses the first matching scripted answer or falls back to EndpointAnswer's built-in endpoints.
 * The Answer's Ending then decides whether the answer is sent in full, in part, or not at all. The
 * scripted queue, the recorded requests, the endpoint data and the hold flag are all guarded by
 * mutex_, and released_ wakes a connection held by HoldAnswers. Start must succeed before anything
 * is served; Stop joins the thread and undoes Winsock.
 */
#include "fake_service.h"

#include "json/text_utils.h"
#include "ready_job.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>

namespace zv::fakeservice {

namespace {

// A head still unfinished past this size closes the connection unanswered; the check runs before
// each read, so up to one 8192-byte buffer more can arrive first.
const size_t kMaxHeadBytes = 64 * 1024;
// A request whose declared body is larger than 256 MiB is dropped without reading its body or
// answering.
const uint64_t kMaxBodyBytes = 256ull * 1024 * 1024;
// Streamed bodies are generated and sent in pieces of this size, with pieceDelayMs slept after
// each one.
const size_t kPieceBytes = 16 * 1024;
// How long a connection may wait for the client's next bytes, or for room to
// send: the tests' wait limit, as a slow machine's client can pause long.
const DWORD kSocketTimeoutMs = ZV_WAIT_LIMIT_MS;
const char kAssetsSuffix[] = "/assets";
// One path serves three uses: GET lists jobs, POST submits one, and GET on this path plus
// "/<id>/assets" downloads an archive.
const char kJobsPath[] = "/node/api/v1/jobs";

// Keeps the other Answer defaults, so the answer is JSON with an exact Content-Length and an
// orderly end.
Answer Json(int status, const std::string& body)
{
    Answer answer;
    answer.status = status;
    answer.body = body;
    return answer;
}

// send may take fewer bytes than offered, so this loops, capping each call at 1 MiB so the count
// fits its int. It returns false on an error, including a send timeout.
bool SendAll(SOCKET socket, const char* data, size_t size)
{
    while (size > 0) {
        const int sent = send(socket, data, static_cast<int>(std::min<size_t>(size, 1 << 20)), 0);
        if (sent <= 0)
            return false;
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

// Sends the answer's head and the first bodyBytes bytes of its body.
void SendAnswer(SOCKET socket, const Answer& answer, uint64_t bodyBytes)
{
    // A non-zero streamBytes replaces the body, so the Exact Content-Length counts pattern bytes
    // rather than body.size().
    const uint64_t bodySize = answer.streamBytes ? answer.streamBytes : answer.body.size();
    std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " " + ReasonPhrase(answer.status) + "\r\n";
    if (!answer.contentType.empty())
        head += "Content-Type: " + answer.contentType + "\r\n";
    // With LengthMode::Absent no length is written, and the client can only find the body's end
    // when the connection closes.
    if (answer.length == LengthMode::Exact)
        head += "Content-Length: " + std::to_string(bodySize) + "\r\n";
    else if (answer.length == LengthMode::Announce)
        head += "Content-Length: " + std::to_string(answer.announcedLength) + "\r\n";
    if (!answer.location.empty())
        head += "Location: " + answer.location + "\r\n";
    // Each connection carries exactly one request, so every answer announces the close.
    head += "Connection: close\r\n\r\n";
    if (!SendAll(socket, head.data(), head.size()))
        return;

    // Callers pass UINT64_MAX for the whole body or half of it for ResetInAnswer; the clamp keeps
    // either within the body.
    bodyBytes = std::min(bodyBytes, bodySize);
    if (!answer.streamBytes) {
        SendAll(socket, answer.body.data(), static_cast<size_t>(bodyBytes));
        return;
    }
    std::string piece;
    for (uint64_t sent = 0; sent < bodyBytes;) {
        const size_t size = static_cast<size_t>(std::min<uint64_t>(kPieceBytes, bodyBytes - sent));
        piece.resize(size);
        // Each byte depends on its position in the whole body, not in the piece, so a client can
        // check any offset it receives.
        for (size_t i = 0; i < size; ++i)
            piece[i] = StreamPatternByte(sent + i);
        if (!SendAll(socket, piece.data(), size))
            return;  // the client went away (a cancelled download)
        sent += size;
        if (answer.pieceDelayMs)
            Sleep(answer.pieceDelayMs);
    }
}

// Closing after this sends a reset instead of an orderly end.
void ResetOnClose(SOCKET socket)
{
    // Lingering on with a zero timeout makes closesocket abort the connection with a reset instead
    // of a graceful close.
    linger abort = {1, 0};
    setsockopt(socket, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abort), sizeof(abort));
}

// Returns once the client's bytes stop arriving: the receive buffer is full
// and the client's send waits for room. Under Wine a reset sent while the
// client is still filling the buffer is often missed, and the client's send
// then waits out its time-out (30 s); a reset that meets a waiting send ends
// it at once.
void WaitUntilTheSenderStalls(SOCKET socket)
{
    const int kStillChecks = 2;
    const DWORD kCheckMs = 20;
    const int kMaxChecks = 250;  // 5 s: a client that keeps sending is reset anyway
    // The first reading of the queued byte count is the baseline that later readings are compared
    // against.
    u_long queued = 0;
    if (ioctlsocket(socket, FIONREAD, &queued) != 0)
        return;
    int still = 0;
    for (int i = 0; i < kMaxChecks && still < kStillChecks; ++i) {
        Sleep(kCheckMs);
        u_long now = 0;
        if (ioctlsocket(socket, FIONREAD, &now) != 0)
            return;
        // A count must hold still for two checks in a row: readings of 8192, 16384, 16384 and
        // 16384 return after about 60 ms, while a count that keeps growing runs the full 250
        // checks, about 5 s.
        still = now == queued ? still + 1 : 0;
        queued = now;
    }
}

}  // namespace

// Worked values: index 1 gives 31, and index 65536 gives 1, because 65536 * 31 is a multiple of
// 256 and only index / 65536 adds to it.
char StreamPatternByte(uint64_t index) { return static_cast<char>((index * 31 + index / 65536) & 0xff); }

// INVALID_SOCKET marks that there is no listener, which Stop checks before closing it.
FakeService::FakeService() : listener_(static_cast<uintptr_t>(INVALID_SOCKET)) {}

// Stopping here joins the serving thread before the members it uses are destroyed.
FakeService::~FakeService() { Stop(); }

bool FakeService::Start(uint16_t port)
{
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return false;
    // Set as soon as startup succeeds, so any Stop, including the destructor's after a later
    // failure, pairs it with WSACleanup.
    winsockStarted_ = true;

    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener == INVALID_SOCKET)
        return false;
    listener_ = static_cast<uintptr_t>(listener);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    // Only loopback is bound, so only processes on this machine can connect.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    int length = sizeof(address);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listener, SOMAXCONN) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        Stop();
        return false;
    }
    port_ = ntohs(address.sin_port);
    // Cleared so a service stopped earlier serves again after a new Start.
    stopping_ = false;
    thread_ = std::thread(&FakeService::Serve, this);
    return true;
}

void FakeService::Stop()
{
    // The flag is set and held answers are released before the join, so a connection waiting on
    // released_ can finish and the loop can see the flag. The join still waits for the current
    // connection to end.
    stopping_ = true;
    ReleaseAnswers();
    if (thread_.joinable())
        thread_.join();
    if (static_cast<SOCKET>(listener_) != INVALID_SOCKET) {
        closesocket(static_cast<SOCKET>(listener_));
        listener_ = static_cast<uintptr_t>(INVALID_SOCKET);
    }
    if (winsockStarted_) {
        WSACleanup();
        winsockStarted_ = false;
    }
}

std::wstring FakeService::BaseUrl() const { return L"http://127.0.0.1:" + std::to_wstring(port_); }

void FakeService::Script(const Answer& answer) { Script(std::string(), std::string(), answer); }

void FakeService::Script(const std::string& method, const std::string& path, const Answer& answer)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Scripts queue in call order, and a request takes the first one that matches it.
    scripted_.push_back({method, path, answer});
}

std::deque<FakeService::Scripted>::iterator FakeService::ScriptedForLocked(const RecordedRequest& request)
{
    // An empty method or path matches anything, so a general script queued before a path-specific
    // one takes the request first.
    return std::find_if(scripted_.begin(), scripted_.end(), [&request](const Scripted& scripted) {
        return (scripted.method.empty() || scripted.method == request.method) &&
               (scripted.path.empty() || scripted.path == request.path);
    });
}

void FakeService::SetToken(const std::string& token)
{
    std::lock_guard<std::mutex> lock(mutex_);
    token_ = token;
}

void FakeService::SetBalanceJson(const std::string& json)
{
    std::lock_guard<std::mutex> lock(mutex_);
    balanceJson_ = json;
}

void FakeService::SetJobsJson(const std::string& json)
{
    std::lock_guard<std::mutex> lock(mutex_);
    jobsJson_ = json;
}

void FakeService::SetArchive(const std::string& jobId, const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(mutex_);
    archives_[jobId] = bytes;
}

void FakeService::AddReadyJob(const std::string& jobId, const std::string& jobName)
{
    std::lock_guard<std::mutex> lock(mutex_);
    AddReadyJobLocked(jobId, jobName);
}

void FakeService::SetReturnSubmissions(bool on)
{
    std::lock_guard<std::mutex> lock(mutex_);
    returnSubmissions_ = on;
}

void FakeService::AddReadyJobLocked(const std::string& jobId, const std::string& jobName)
{
    // Inserting at the front keeps the newest job first, and re-adding an id replaces its archive.
    readyJobs_.insert(readyJobs_.begin(), ReadyJobEntry(jobId, jobName));
    archives_[jobId] = ReadyJobArchive(jobName);
}

// The caller must hold mutex_. Example: ready entries A and B with jobsJson_ [{"x":1}] give
// [A,B,{"x":1}]; with no ready jobs, jobsJson_ is returned unchanged.
std::string FakeService::JobsAnswerLocked() const
{
    if (readyJobs_.empty())
        return jobsJson_;
    std::string answer = "[";
    for (const std::string& entry : readyJobs_)
        answer += (answer.size() > 1 ? "," : "") + entry;
    // The jobs set by SetJobsJson follow, when they are an array with entries.
    const size_t open = jobsJson_.find('['), close = jobsJson_.rfind(']');
    if (open != std::string::npos && close != std::string::npos && close > open) {
        const std::string inner = jobsJson_.substr(open + 1, close - open - 1);
        // An array holding only whitespace adds nothing, which avoids a stray trailing comma.
        if (inner.find_first_not_of(" \t\r\n") != std::string::npos)
            answer += "," + inner;
    }
    return answer + "]";
}

void FakeService::HoldAnswers()
{
    std::lock_guard<std::mutex> lock(mutex_);
    holding_ = true;
}

void FakeService::ReleaseAnswers()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        holding_ = false;
    }
    // Notifying after the lock is released lets the woken connection take mutex_ at once.
    released_.notify_all();
}

std::vector<RecordedRequest> FakeService::Requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy taken under the lock, so the caller can read it while the thread keeps
    // recording.
    return requests_;
}

void FakeService::Serve()
{
    const SOCKET listener = static_cast<SOCKET>(listener_);
    // Polling with a short select keeps Stop() bounded without closing the
    // socket under a blocked accept.
    while (!stopping_) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(listener, &readable);
        timeval wait = {0, 50 * 1000};
        // Winsock ignores select's first argument. The 50 ms wait bounds how long a stop request
        // goes unseen, and timeouts and errors both just loop again.
        if (select(0, &readable, nullptr, nullptr, &wait) <= 0)
            continue;
        const SOCKET client = accept(listener, nullptr, nullptr);
        if (client == INVALID_SOCKET)
            continue;
        // Handling runs on the serving thread itself, so a second client waits in the listen
        // backlog until this connection closes.
        HandleConnection(static_cast<uintptr_t>(client));
        closesocket(client);
    }
}

void FakeService::HandleConnection(uintptr_t clientHandle)
{
    const SOCKET client = static_cast<SOCKET>(clientHandle);
    const DWORD timeout = kSocketTimeoutMs;
    // Without these timeouts, a client that stops mid-request would block the only serving thread
    // for good.
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof(timeout));
    setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&timeout), sizeof(timeout));

    std::string received;
    size_t headEnd = std::string::npos;
    char buffer[8192];
    // The head ends at the first blank line, and whatever follows it in received is the start of
    // the body.
    while ((headEnd = received.find("\r\n\r\n")) == std::string::npos) {
        if (received.size() > kMaxHeadBytes)
            return;
        const int got = recv(client, buffer, sizeof(buffer), 0);
        if (got <= 0)
            return;
        received.append(buffer, static_cast<size_t>(got));
    }
    RecordedRequest request;
    // headEnd + 2 keeps the CRLF that ends the last header line and drops the blank line.
    if (!ParseRequestHead(received.substr(0, headEnd + 2), request))
        return;
    // This is checked before any body bytes are read, so the client is left in the middle of
    // sending when the reset comes.
    if (NextEndsAfterHead(request)) {
        // AnswerFor still removes the scripted entry and records the request, so the next request
        // gets the next script.
        AnswerFor(request);  // recorded without its body, which is never read
        WaitUntilTheSenderStalls(client);
        ResetOnClose(client);
        return;
    }
    const uint64_t bodyLength = RequestBodyLength(request);
    // An oversized length closes the connection without reading its body or answering.
    if (bodyLength > kMaxBodyBytes)
        return;
    request.body = received.substr(headEnd + 4);
    while (request.body.size() < bodyLength) {
        const int got = recv(client, buffer, sizeof(buffer), 0);
        if (got <= 0)
            return;
        request.body.append(buffer, static_cast<size_t>(got));
    }
    // Bytes past the declared length that arrived in the same read are dropped.
    request.body.resize(static_cast<size_t>(bodyLength));

    const Answer answer = AnswerFor(request);
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // The wait comes after AnswerFor, so a held request already appears in Requests while its
        // answer is pending.
        released_.wait(lock, [this] { return !holding_; });
    }
    switch (answer.ending) {
    case Ending::SilentClose: break;
    case Ending::ResetAfterBody: ResetOnClose(client); return;
    case Ending::ResetInAnswer:
        // The head and half the body are sent, and the reset then cuts the answer short.
        SendAnswer(client, answer, (answer.streamBytes ? answer.streamBytes : answer.body.size()) / 2);
        ResetOnClose(client);
        return;
    default: SendAnswer(client, answer, UINT64_MAX); break;
    }
    // Shutting down the send side tells an Absent-length client the body has ended; Serve closes
    // the socket afterwards.
    shutdown(client, SD_SEND);
}

bool FakeService::NextEndsAfterHead(const RecordedRequest& request)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto next = ScriptedForLocked(request);
    // Only looks at the entry without removing it; AnswerFor removes it later.
    return next != scripted_.end() && next->answer.ending == Ending::ResetAfterHead;
}

Answer FakeService::AnswerFor(const RecordedRequest& request)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Every request is recorded, whether it is answered by a script or by an endpoint.
    requests_.push_back(request);
    const auto next = ScriptedForLocked(request);
    if (next != scripted_.end()) {
        Answer answer = next->answer;
        scripted_.erase(next);
        return answer;
    }
    return EndpointAnswer(request);
}

// Runs under mutex_, held by AnswerFor, and reads the endpoint data directly. The token check
// comes first, so any endpoint answers 401 without it.
Answer FakeService::EndpointAnswer(const RecordedRequest& request)
{
    if (request.Header("Authorization") != "Bearer " + token_)
        return Json(401, "{\"error\":\"missing or invalid token\"}");

    if (request.method == "GET" && request.path == "/api/balance")
        return Json(200, balanceJson_);
    if (request.method == "GET" && request.path == kJobsPath)
        return Json(200, JobsAnswerLocked());
    if (request.method == "POST" && request.path == kJobsPath) {
        if (request.Header("X-Job-Name").empty())
            return Json(400, "{\"error\":\"missing X-Job-Name\"}");
        // Counts accepted submissions: the first gets id job-1, and with returnSubmissions_ on it
        // also comes back as ready job back-1.
        ++submitted_;
        if (returnSubmissions_)
            AddReadyJobLocked("back-" + std::to_string(submitted_), DecodeJobNameHeader(request.Header("X-Job-Name")));
        return Json(201, "{\"job_id\":\"job-" + std::to_string(submitted_) + "\",\"status\":\"received\"}");
    }
    const std::string jobsPrefix = std::string(kJobsPath) + "/";
    if (request.method == "GET" && StartsWith(request.path, jobsPrefix) && EndsWith(request.path, kAssetsSuffix)) {
        // Cuts off the prefix and the suffix: "/node/api/v1/jobs/42/assets" gives "42".
        const std::string jobId = request.path.substr(jobsPrefix.size(), request.path.size() - jobsPrefix.size() -
                                                                             (sizeof(kAssetsSuffix) - 1));
        auto found = archives_.find(jobId);
        if (found == archives_.end())
            found = archives_.find(std::string());
        if (found == archives_.end())
            return Json(404, "{\"error\":\"job not found\"}");
        Answer archive;
        archive.body = found->second;
        archive.contentType = "application/zip";
        return archive;
    }
    return Json(404, "{\"error\":\"not found\"}");
}

}  // namespace zv::fakeservice
