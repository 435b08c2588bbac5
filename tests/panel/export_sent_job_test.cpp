// Export && Send with memory running short from "Sending to server..." on,
// one allocation after another: the user is told that the job was sent
// exactly when the service received the package and took it. A job told as
// failed would be sent again, and paid twice; one told as sent that never
// arrived would be waited for in vain.
#include "export_send_fixture.h"
#include "panel/panel_messages.h"
#include "service/balance.h"
#include "service/job_submission.h"

#include <cstdint>
#include <iostream>

namespace fs = std::filesystem;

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

// The name of the job among these requests; empty when none was posted.
std::wstring PostedJobName(const std::vector<fakeservice::RecordedRequest>& requests)
{
    std::wstring jobName;
    for (const fakeservice::RecordedRequest& request : requests)
        if (request.method == "POST") {
            const std::string name = request.Header("X-Job-Name");
            jobName.assign(name.begin(), name.end());
        }
    return jobName;
}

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
            service.Script("POST", "/node/api/v1/jobs", answer);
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
        const std::wstring jobName = PostedJobName(NewRequests());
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

class SendLineTest : public ExportSendTest {
protected:
    std::wstring JobNameSent() const { return PostedJobName(NewRequests()); }

    // Whether a job reached the service since the requests were last
    // forgotten. The service answers one connection after another, so once a
    // balance request of our own is answered, a package sent before it has
    // been read and recorded.
    bool JobReachedTheService() const
    {
        QueryBalance(service.BaseUrl(), L"test-token");
        return !JobNameSent().empty();
    }
};

// The texts told after a send are made before "Sending to server...": from
// that line on, every allocation is the submission's own. So with memory gone
// from the first allocation after the submission's request has reached the
// service, the job goes and the user is told of it. That point is found on the
// submission alone, with the same package, address, token, name and target.
TEST_F(SendLineTest, FromTheSendLineOnTheSubmissionIsTheFirstToAllocate)
{
    Arrange(L"sent");
    std::string package;
    std::wstring packagePath;
    onStatus = [&](const std::wstring& status) {
        if (status != L"Sending to server...")
            return;
        const fs::path path = JobFolders().at(0) / L"1.json";
        packagePath = path.wstring();
        package = FileBytes(path);
    };
    Click(IDC_EXPORT_SEND);
    const std::wstring jobName = JobNameSent();
    ASSERT_FALSE(jobName.empty()) << "a job is sent without a shortage";
    ASSERT_FALSE(package.empty()) << "the package is seen before it goes";

    std::uint64_t first = 1;
    for (; first < 3000; ++first) {
        std::ofstream(fs::path(packagePath), std::ios::binary) << package;
        ForgetRequests();
        allocfail::FailFrom(first);
        try {
            SubmitJobFile(service.BaseUrl(), packagePath, L"test-token", jobName, L"5.2");
        } catch (const std::bad_alloc&) {
        }
        allocfail::Disarm();
        if (JobReachedTheService())
            break;
    }
    ASSERT_GT(first, 1u) << "the submission allocates before its request goes";
    ASSERT_LT(first, 3000u) << "the submission's request reaches the service";
    std::cout << "[ measured ] the submission's request has gone after " << first - 1 << " allocations\n";

    std::error_code ignored;
    fs::remove_all(exchange, ignored);
    Arrange(L"sent");
    onStatus = [this, first](const std::wstring& status) {
        if (status != L"Sending to server...")
            return;
        // No spinner tick may take an allocation meant for the submission.
        KillTimer(PanelWindow(), TIMER_STATUS_SPINNER);
        allocfail::FailFrom(first);
    };
    Click(IDC_EXPORT_SEND);
    allocfail::Disarm();
    const std::wstring sentName = JobNameSent();
    ASSERT_FALSE(sentName.empty()) << "the first allocation after the line is the submission's";
    bool told = LastStatus().rfind("100|Done  OK", 0) == 0;
    for (const RecordedBox& box : boxes)
        told = told || StartsWith(box.text, L"The job was sent: " + sentName) ||
               StartsWith(box.text, L"The job may have been received: " + sentName);
    EXPECT_TRUE(told) << "the job that went is told (" << LastStatus() << ", " << boxes.size() << " boxes)";
}

}  // namespace
