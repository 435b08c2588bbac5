// A request with each of its allocations failing in turn, and with memory gone
// for good from each one on: it throws only while nothing has gone out; once
// the service has the request, the caller gets an answer that keeps the
// service's status. A program of its own: it replaces operator new.
#include "alloc_failure.h"
#include "service/job_submission.h"
#include "service_fixture.h"

#include <cstdint>
#include <new>
#include <string>

namespace {

class RequestAllocationSweep : public ServiceTest {};

TEST_F(RequestAllocationSweep, ARequestThatWentOutNeverThrows)
{
    const std::string package = "{\"objects\":[]}";
    const struct {
        const char* label;
        int status;        // the service's answer to the submission
        std::string body;  // its body, long enough to take allocations of its own
    } answers[] = {
        {"accepted", 201, "{\"job_id\":\"" + std::string(300, 'j') + "\"}"},
        {"refused", 500, "{\"error\":\"" + std::string(300, 'e') + "\"}"},
    };
    const struct {
        const char* label;
        bool onwards;
    } shortages[] = {{"one allocation failing", false}, {"every allocation failing from one on", true}};
    for (const auto& answer : answers) {
        for (const auto& shortage : shortages) {
            int throws = 0, lostAnswers = 0;
            // The service answers the next request it receives as scripted; a
            // request that never went out leaves the answer for the next one.
            bool scripted = false;
            std::uint64_t k = 1;
            for (; k < 5000; ++k) {
                const std::string at =
                    std::string(answer.label) + ", " + shortage.label + ", allocation " + std::to_string(k);
                if (!scripted) {
                    fakeservice::Answer next;
                    next.status = answer.status;
                    next.body = answer.body;
                    service.Script(next);
                    scripted = true;
                }
                const size_t before = service.Requests().size();
                HttpResult result;
                bool threw = false;
                if (shortage.onwards)
                    allocfail::FailFrom(k);
                else
                    allocfail::FailAt(k);
                try {
                    result = PostJob(base + L"/node/api/v1/jobs", L"test-token", package, L"job", L"5.2");
                } catch (const std::bad_alloc&) {
                    threw = true;
                }
                allocfail::Disarm();
                const bool fired = allocfail::Fired();
                const bool received = service.Requests().size() > before;
                scripted = scripted && !received;
                if (threw) {
                    ++throws;
                    EXPECT_FALSE(received) << at << ": threw, yet the service has the request";
                } else {
                    EXPECT_TRUE(received) << at << ": an answer without a request";
                    EXPECT_EQ(result.status, answer.status) << at << ": status";
                    EXPECT_EQ(result.ok, answer.status == 201 && !result.answerLost) << at << ": ok";
                    lostAnswers += result.answerLost ? 1 : 0;
                    EXPECT_EQ(result.outOfMemory, result.answerLost) << at << ": an answer lost to memory";
                    if (!result.answerLost) {
                        EXPECT_EQ(result.body, std::wstring(answer.body.begin(), answer.body.end()))
                            << at << ": a body told as whole";
                    }
                }
                if (!fired || HasFailure())
                    break;
            }
            EXPECT_LT(k, 5000u) << answer.label << ", " << shortage.label << ": the request ran to its end";
            // The sweep shows something only when it went through both sides of the send.
            EXPECT_GT(throws, 0) << answer.label << ", " << shortage.label << ": failures before the send";
            EXPECT_GT(lostAnswers, 0) << answer.label << ", " << shortage.label << ": failures after the send";
        }
    }
}

}  // namespace
