// Export && Send with memory running short from "Sending to server..." on,
// one allocation after another: the user is told that the job was sent
// exactly when the service received the package and took it. A job told as
// failed would be sent again, and paid twice; one told as sent that never
// arrived would be waited for in vain.
#include "export_send_fixture.h"

#include <cstdint>
#include <iostream>

namespace {

enum class Shortage { OneAllocation, GoneForGood };

struct SendCase {
    const char* label;
    int answer;  // the service's status for the submission
    Shortage shortage;
};

const SendCase kCases[] = {
    {"taken, one allocation failing", 201, Shortage::OneAllocation},
    {"taken, memory gone for good", 201, Shortage::GoneForGood},
    {"refused, one allocation failing", 500, Shortage::OneAllocation},
    {"refused, memory gone for good", 500, Shortage::GoneForGood},
};

bool StartsWith(const std::wstring& text, const std::wstring& head) { return text.rfind(head, 0) == 0; }

class SentJobTest : public ExportSendTest, public ::testing::WithParamInterface<SendCase> {
protected:
    // One click with allocation k after the send's status line failing, as
    // the case's shortage says. False when nothing failed.
    bool ClickFailingAt(const SendCase& c, std::uint64_t k)
    {
        Arrange(L"sent");
        onStatus = [this, &c, k](const std::wstring& status) {
            if (status != L"Sending to server...")
                return;
            fakeservice::Answer answer;
            answer.status = c.answer;
            answer.body = c.answer == 201 ? "{\"job_id\":\"j-1\"}" : "queue full";
            service.Script(answer);
            if (c.shortage == Shortage::GoneForGood)
                allocfail::FailFrom(k);
            else
                allocfail::FailAt(k);
        };
        Click(IDC_EXPORT_SEND);
        allocfail::Disarm();
        const bool fired = allocfail::Fired();
        Check(c, std::string(c.label) + ", allocation " + std::to_string(k) + " from the send");
        std::error_code ignored;
        std::filesystem::remove_all(exchange, ignored);
        return fired;
    }

    void Check(const SendCase& c, const std::string& at)
    {
        const bool received = ExpectNothingBrokenSentOrLeft(at);
        std::wstring jobName;
        for (const fakeservice::RecordedRequest& request : NewRequests())
            if (request.method == "POST") {
                const std::string name = request.Header("X-Job-Name");
                jobName.assign(name.begin(), name.end());
            }
        bool sentBox = false;
        for (const RecordedBox& box : boxes)
            sentBox = sentBox || StartsWith(box.text, L"The job was sent: " + jobName);
        bool doneLine = false;
        for (const std::string& line : statuses)
            doneLine = doneLine || line.find("Done  OK") != std::string::npos;
        const bool sentLine = LastStatus() == "100|Job sent. Then an unexpected error.";

        EXPECT_TRUE(IsWindowEnabled(Item(IDC_EXPORT_SEND))) << at << ": button enabled";
        if (received && c.answer == 201) {
            EXPECT_EQ(TextOf(IDC_DETAIL), L"Job: " + jobName) << at << ": the job taken is named";
            EXPECT_TRUE(LastStatus().rfind("100|Done  OK", 0) == 0 || (sentLine && sentBox))
                << at << ": the job taken is told as sent, in the status line and, after an error, in a box ("
                << LastStatus() << ", " << boxes.size() << " boxes)";
        } else {
            EXPECT_FALSE(doneLine) << at << ": \"Done  OK\" for a job the service did not take";
            EXPECT_FALSE(sentLine) << at << ": \"Job sent\" for a job the service did not take";
            EXPECT_FALSE(sentBox) << at << ": a box says the job was sent";
            EXPECT_EQ(TextOf(IDC_DETAIL), L"") << at << ": no job named";
        }
    }
};

TEST_P(SentJobTest, AJobIsToldAsSentExactlyWhenTheServiceTookIt)
{
    const SendCase& c = GetParam();
    const std::uint64_t limit = 3000;  // far above what a send of this scene allocates
    std::uint64_t k = 1;
    while (k < limit && ClickFailingAt(c, k) && !HasFailure())
        ++k;
    EXPECT_LT(k, limit) << c.label << ": the click did not run to its end";
    EXPECT_GT(k, 1u) << c.label << ": the failures were counted";
    std::cout << "[ sweep    ] " << k - 1 << " allocations failed in turn\n";
}

std::string CaseName(const ::testing::TestParamInfo<SendCase>& info)
{
    std::string name = info.param.answer == 201 ? "Taken" : "Refused";
    return name + (info.param.shortage == Shortage::GoneForGood ? "_GoneForGood" : "_OneAllocation");
}

INSTANTIATE_TEST_SUITE_P(Answers, SentJobTest, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
