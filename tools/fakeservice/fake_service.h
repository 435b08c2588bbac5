// A stand-in of the conversion service: a Winsock server on 127.0.0.1 that
// answers the service's endpoints, records every request and can be told how
// to answer the next ones (any status and body, a missing or lying
// Content-Length, a long streamed body, a redirect, a connection closed or
// reset instead of an answer or in the middle of one).
#pragma once

#include "http_message.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zv::fakeservice {

enum class LengthMode {
    Exact,     // Content-Length matches the body
    Absent,    // no Content-Length: the body ends when the connection closes
    Announce,  // Content-Length is announcedLength whatever the body's size
};

// How the connection ends when the service misbehaves instead of answering.
enum class Ending {
    Answer,          // the answer below, then an orderly close
    SilentClose,     // the whole request is read, then the connection closes unanswered
    ResetAfterBody,  // the whole request is read, then the connection is reset
    ResetAfterHead,  // only the request's head is read; once the client waits to send more, a reset
    ResetInAnswer,   // the answer's head and half its body are sent, then a reset
};

struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    LengthMode length = LengthMode::Exact;
    uint64_t announcedLength = 0;
    std::string location;       // sent as Location when not empty
    uint64_t streamBytes = 0;   // non-zero: the body is this many pattern bytes instead
    unsigned pieceDelayMs = 0;  // pause between 16 KiB pieces of a streamed body
    Ending ending = Ending::Answer;
};

// The byte at a position of a streamed body.
char StreamPatternByte(uint64_t index);

class FakeService {
public:
    FakeService();
    ~FakeService();
    FakeService(const FakeService&) = delete;
    FakeService& operator=(const FakeService&) = delete;

    // Listens on 127.0.0.1 at the port (0: a free one) and serves on a thread.
    bool Start(uint16_t port = 0);
    // Stops within a fraction of a second once the current connection ends.
    void Stop();

    uint16_t Port() const { return port_; }
    // "http://127.0.0.1:" + port, the base address to give the client.
    std::wstring BaseUrl() const;

    // The next request gets this answer instead of its endpoint's (in order).
    void Script(const Answer& answer);
    // The same, for the next request of this method and path only: what a
    // test scripts for one request of a panel, whose timers and workers may
    // send others meanwhile.
    void Script(const std::string& method, const std::string& path, const Answer& answer);

    // Endpoint data. Defaults: token "test-token", balance
    // {"balance":12,"daily_limit":5,"conversions_left":3}, an empty jobs array.
    void SetToken(const std::string& token);
    void SetBalanceJson(const std::string& json);
    void SetJobsJson(const std::string& json);
    // The archive served for a job id; an empty id serves every job.
    void SetArchive(const std::string& jobId, const std::string& bytes);
    // A ready Blender-side job listed before the jobs set above, with its
    // archive (see ready_job.h).
    void AddReadyJob(const std::string& jobId, const std::string& jobName);
    // Every accepted submission also comes back as a ready job of its name,
    // as if converted at once: what a demo's round trip downloads.
    void SetReturnSubmissions(bool on);

    // A service that stalls: from HoldAnswers on, each request is received and
    // recorded, then waits for its answer until ReleaseAnswers (or Stop).
    void HoldAnswers();
    void ReleaseAnswers();

    std::vector<RecordedRequest> Requests() const;

private:
    void Serve();
    void HandleConnection(uintptr_t client);
    Answer AnswerFor(const RecordedRequest& request);
    bool NextEndsAfterHead(const RecordedRequest& request);
    Answer EndpointAnswer(const RecordedRequest& request);
    void AddReadyJobLocked(const std::string& jobId, const std::string& jobName);
    std::string JobsAnswerLocked() const;

    uintptr_t listener_;
    uint16_t port_ = 0;
    bool winsockStarted_ = false;
    std::atomic<bool> stopping_{false};
    std::thread thread_;

    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool holding_ = false;
    struct Scripted {
        std::string method, path;  // empty: any
        Answer answer;
    };
    // The first answer scripted for this request, or the end.
    std::deque<Scripted>::iterator ScriptedForLocked(const RecordedRequest& request);
    std::deque<Scripted> scripted_;
    std::vector<RecordedRequest> requests_;
    std::string token_ = "test-token";
    std::string balanceJson_ = "{\"balance\":12,\"daily_limit\":5,\"conversions_left\":3}";
    std::string jobsJson_ = "[]";
    std::map<std::string, std::string> archives_;
    std::vector<std::string> readyJobs_;  // newest first
    bool returnSubmissions_ = false;
    int submitted_ = 0;
};

}  // namespace zv::fakeservice
