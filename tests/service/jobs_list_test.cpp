/*
 * Checks ParseJobsList and ReadJobsList, which turn the jobs answer text into JobInfo records, and
 * the display helpers StatusText, IsJobInProgress and FormatCreatedAt. Parsing keeps only objects
 * whose job_type matches one value exactly and that carry a string job_id. An empty or missing
 * name is replaced by the id, and any syntax error rejects the whole answer. ReadJobsList also
 * reports whether the text was readable, so an empty array can be told apart from a broken answer.
 */
#include "service/job_display.h"
#include "service/jobs_list.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {

// One line per job: id|name|status|created|error.
std::wstring Describe(const std::vector<JobInfo>& jobs)
{
    // Joining every field into one string lets a test compare a whole parse result, order
    // included, in one EXPECT_EQ.
    std::wstring text;
    for (const JobInfo& job : jobs)
        text += job.jobId + L"|" + job.jobName + L"|" + job.status + L"|" + job.createdAt + L"|" + job.error + L"\n";
    return text;
}

// j2 has another type and j4 differs only in case. The numeric id, the missing id and the empty
// object lack a string id. Leading whitespace and text after the array are tolerated, and numbers,
// booleans and null are skipped.
TEST(ParseJobsList, KeepsBlenderToMaxJobsInOrder)
{
    const std::wstring answer =
        L" [ {\"job_type\":\"blender2max\",\"job_id\":\"j1\",\"job_name\":\"Kitchen\","
        L"\"status\":\"ready\",\"created_at\":\"2025-03-01T14:22:05Z\",\"error\":\"\"},\n"
        L"{\"job_type\":\"max2blender\",\"job_id\":\"j2\",\"status\":\"ready\"},"
        L"{\"job_id\":\"j3\",\"job_type\":\"blender2max\",\"job_name\":\"\",\"status\":\"error\","
        L"\"error\":\"Scene too big\",\"size\":12.5,\"done\":true,\"meta\":null},"
        L"{\"job_type\":\"Blender2max\",\"job_id\":\"j4\"},"
        L"{\"job_type\":\"blender2max\",\"job_id\":42,\"job_name\":\"numeric id\"},"
        L"{\"job_type\":\"blender2max\",\"job_name\":\"no id\"},"
        L"{},"
        L"{\"job_type\":\"blender2max\",\"job_id\":\"j5\",\"status\":\"processing\"}\t]  trailing";
    EXPECT_EQ(Describe(ParseJobsList(answer)), L"j1|Kitchen|ready|2025-03-01T14:22:05Z|\n"
                                               L"j3|j3|error||Scene too big\n"
                                               L"j5|j5|processing||\n");
}

TEST(ParseJobsList, MembersAndValues)
{
    const struct {
        const wchar_t* answer;
        const wchar_t* jobs;
    } cases[] = {
        // Nested values with brackets and quotes inside strings are skipped whole.
        {L"[{\"job_type\":\"blender2max\",\"meta\":{\"a\":\"}\\\"{\",\"b\":{\"c\":[1,\"]\"]}},"
         L"\"list\":[[\"]\"],{\"x\":\"[\"}],\"job_id\":\"j1\"}]",
         L"j1|j1|||\n"},
        // Escapes decode; \u gives the code unit.
        {L"[{\"job_type\":\"blender2max\",\"job_id\":\"j\\u00e9\\u00C9\",\"job_name\":"
         L"\"a\\\\b\\/c\\\"d\\n\\t\\r\\b\\f\\q\"}]",
         L"j\u00e9\u00c9|a\\b/c\"d\n\t\r\b\fq|||\n"},
        // A later string member replaces an earlier one; a later non-string one does not.
        {L"[{\"job_type\":\"blender2max\",\"job_id\":\"a\",\"job_id\":\"b\",\"job_id\":7}]", L"b|b|||\n"},
        // Member names are matched exactly (key escapes decoded first).
        {L"[{\"job_type\":\"blender2max\",\"job\\u005fid\":\"k\",\"Job_Id\":\"x\"}]", L"k|k|||\n"},
        {L"[{\"job_type\":\"max2blender\",\"job_id\":\"j\"}]", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(ParseJobsList(c.answer)), c.jobs) << c.answer;
}

TEST(ParseJobsList, AnySyntaxErrorGivesAnEmptyList)
{
    const wchar_t* job = L"{\"job_type\":\"blender2max\",\"job_id\":\"j1\"}";
    // The well-formed baseline parses to one job, so each variant below fails only because of its
    // defect.
    ASSERT_EQ(ParseJobsList(std::wstring(L"[") + job + L"]").size(), 1u);
    const std::wstring answers[] = {
        L"",
        L"   \n",
        L"[]",
        L"[ \n ]",
        job,                                           // an object, not an array
        std::wstring(L"[") + job + L",]",              // trailing comma
        std::wstring(L"[") + job,                      // no closing bracket
        std::wstring(L"[") + job + L" " + job + L"]",  // missing comma
        std::wstring(L"[") + job + L",42]",
        L"[{\"job_type\":\"blender2max\",\"job_id\":\"j1\"]",  // object not closed
        L"[{\"job_type\" \"blender2max\"}]",                   // no colon
        L"[{job_type:\"blender2max\"}]",                       // unquoted name
        L"[{\"job_type\":\"blender2max\",\"job_id\":\"j1\",}]",
        L"[{\"job_type\":\"blender2max\",\"job_id\":\"j1",           // unterminated string
        L"[{\"job_type\":\"blender2max\",\"job_id\":\"j\\u00e\"}]",  // three hex digits
        L"[{\"job_type\":\"blender2max\",\"job_id\":\"j\\u00eg\"}]",
        L"[{\"job_type\":\"blender2max\",\"job_id\":\"j\\",
        L"[{\"job_type\":\"blender2max\",\"job_id\":\"j1\",\"m\":{\"a\":{}",   // nested value not closed
        L"[{\"job_type\":\"blender2max\",\"job_id\":\"j1\",\"m\":[\"\\\"]}]",  // the string never ends
    };
    for (const std::wstring& answer : answers)
        EXPECT_TRUE(ParseJobsList(answer).empty()) << answer;

    // Only an empty array is a readable answer without jobs.
    for (const std::wstring& answer : answers) {
        // jobs starts with one element to show ReadJobsList clears it even when the read fails.
        std::vector<JobInfo> jobs(1);
        const bool emptyArray = answer == L"[]" || answer == L"[ \n ]";
        EXPECT_EQ(ReadJobsList(answer, jobs), emptyArray) << L"readable: " << answer;
        EXPECT_TRUE(jobs.empty()) << L"no jobs: " << answer;
    }
    std::vector<JobInfo> jobs;
    EXPECT_TRUE(ReadJobsList(std::wstring(L"[") + job + L"]", jobs)) << "one job is readable";
    EXPECT_EQ(jobs.size(), 1u) << "one job read";
}

// Only exact lowercase statuses get friendly texts; an unknown one is shown as is and an empty one
// as ?. Among these cases, only processing, received and uploading count as in progress.
TEST(JobDisplay, StatusTexts)
{
    const struct {
        const wchar_t* status;
        const wchar_t* text;
        bool inProgress;
    } cases[] = {
        {L"ready", L"Done", false},          {L"processing", L"Processing...", true},
        {L"received", L"In queue", true},    {L"uploading", L"Uploading...", true},
        {L"error", L"Error", false},         {L"overlimit", L"Scene over limit (not charged)", false},
        {L"cancelled", L"Cancelled", false}, {L"", L"?", false},
        {L"Ready", L"Ready", false},         {L"Processing", L"Processing", false},
        {L"paused", L"paused", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StatusText(c.status), c.text) << c.status;
        EXPECT_EQ(IsJobInProgress(c.status), c.inProgress) << c.status;
    }
}

// The first 16 characters are kept, with the T separator turned into a space; shorter text comes
// back unchanged.
TEST(JobDisplay, CreatedAtIsCutToMinutes)
{
    const struct {
        const wchar_t* text;
        const wchar_t* shown;
    } cases[] = {
        {L"2025-03-01T14:22:05Z", L"2025-03-01 14:22"},
        {L"2025-03-01T14:22", L"2025-03-01 14:22"},  // exactly 16
        {L"2025-03-01T14:2", L"2025-03-01T14:2"},    // 15 stay as they are
        {L"2025-03-01 14:22:05", L"2025-03-01 14:22"},
        {L"yesterday at noon, roughly", L"yesterday at noo"},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCreatedAt(c.text), c.shown) << c.text;
}

}  // namespace
