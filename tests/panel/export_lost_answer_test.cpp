// What Export && Send tells the user when the submission fails: a package
// the connection took whole may have become a job (sending again may make a
// second one, and a second charge), though the plug-in cannot know that the
// service read it; one that never went out was not submitted.
#include "export_send_fixture.h"
#include "service/service_address.h"

namespace {

struct OutcomeCase {
    const char* label;
    fakeservice::Answer answer;
    bool reachable;  // false: the service is gone when the package is sent
    // Matched only as a prefix of the box text, so whatever follows "GetLastError=" may differ
    // from run to run; only the unreachable case spells out the whole code, 12029.
    std::wstring boxStart;
    // Matched as a suffix: the advice at the end of the box tells whether the job may exist or was
    // surely not submitted.
    std::wstring boxEnd;
    std::string status;
};

// A 201 answer whose connection ends as `how` says instead of a complete reply, so the whole
// package went out but no usable answer came back.
fakeservice::Answer Ending(fakeservice::Ending how)
{
    fakeservice::Answer answer;
    answer.status = 201;
    answer.ending = how;
    return answer;
}

// Announces a 40-byte body but sends only the start of a JSON object: the status 201 arrives, the
// answer does not, so the box still says the job may exist.
fakeservice::Answer CutShort()
{
    fakeservice::Answer answer;
    answer.status = 201;
    answer.body = "{\"job_id\":";
    answer.length = fakeservice::LengthMode::Announce;
    answer.announcedLength = 40;
    return answer;
}

// A complete answer refusing the job, so the service surely made none and the box says nothing was
// submitted; its body text is shown in the box.
fakeservice::Answer Refused()
{
    fakeservice::Answer answer;
    answer.status = 500;
    answer.body = "queue full";
    return answer;
}

TEST_F(ExportSendTest, ALostAnswerSaysTheJobMayHaveBeenReceived)
{
    // Advice for a package the connection took whole; it names the dashboard address so the user
    // checks the jobs list before making a second job.
    const std::wstring mayExist = L"\n\nThe job may have been received - check the jobs list at " +
                                  ServiceDashboardAddress() + L" before sending again.";
    const std::wstring notSent = L"\n\nNothing was submitted - check your connection/token and try again.";
    const OutcomeCase cases[] = {
        {"reset after the whole package", Ending(fakeservice::Ending::ResetAfterBody), true,
         L"The server's answer did not arrive (no response).\n\nHTTP request failed, "
         L"GetLastError=",
         mayExist, "100|Send failed (no response)."},
        {"closed unanswered after the whole package", Ending(fakeservice::Ending::SilentClose), true,
         L"The server's answer did not arrive (no response).\n\nHTTP request failed, "
         L"GetLastError=",
         mayExist, "100|Send failed (no response)."},
        {"answer cut short", CutShort(), true,
         L"The server's answer did not arrive (HTTP 201).\n\nServer answer incomplete" + mayExist, mayExist,
         "100|Send failed (HTTP 201)."},
        {"a whole answer refusing the job", Refused(), true,
         L"The job was NOT accepted by the server (HTTP 500).\n\nqueue full" + notSent, notSent,
         "100|Send failed (HTTP 500)."},
        {"nothing listens when sending", fakeservice::Answer(), false,
         L"The job was NOT accepted by the server (no response).\n\nHTTP request failed, GetLastError=12029" + notSent,
         notSent, "100|Send failed (no response)."},
    };
    int row = 0;
    for (const OutcomeCase& c : cases) {
        // Each case gets its own exchange folder, "exchange1" to "exchange5", so
        // JobFolders().at(0) below is that case's only job folder.
        Arrange(L"exchange" + std::to_wstring(++row));
        // The service is scripted, or pointed at port 1 of the local host where nothing listens,
        // only once the panel shows it is sending, so the requests before the submission are
        // answered normally.
        onStatus = [this, &c](const std::wstring& status) {
            if (status != L"Sending to server...")
                return;
            if (c.reachable)
                service.Script("POST", "/node/api/v1/jobs", c.answer);
            else
                SetServiceBaseUrlForTesting(L"http://127.0.0.1:1");
        };
        Click(IDC_EXPORT_SEND);

        ASSERT_EQ(boxes.size(), 1u) << c.label;
        const std::wstring& text = boxes[0].text;
        EXPECT_EQ(text.rfind(c.boxStart, 0), 0u) << c.label << ": box text";
        EXPECT_TRUE(text.size() >= c.boxEnd.size() &&
                    text.compare(text.size() - c.boxEnd.size(), c.boxEnd.size(), c.boxEnd) == 0)
            << c.label << ": box ends with its advice";
        EXPECT_EQ(boxes[0].caption, L"Zentrova Platform - Send Failed") << c.label;
        EXPECT_EQ(boxes[0].flags, UINT(MB_OK | MB_ICONERROR)) << c.label;
        EXPECT_EQ(LastStatus(), c.status) << c.label;
        EXPECT_TRUE(TextOf(IDC_DETAIL).empty()) << c.label << ": no job named";
        // The package file is deleted whether it reached the service or not.
        EXPECT_FALSE(std::filesystem::exists(JobFolders().at(0) / L"1.json")) << c.label << ": package deleted";
        // An unreachable service records nothing; otherwise the click makes exactly two new
        // requests, the submission second.
        if (c.reachable) {
            const auto requests = NewRequests();
            ASSERT_EQ(requests.size(), 2u) << c.label;
            EXPECT_EQ(requests[1].method + " " + requests[1].path, "POST /node/api/v1/jobs") << c.label;
        }
    }
}

}  // namespace
