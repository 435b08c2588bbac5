/*
 * Turns the service's JSON jobs answer into JobInfo records. ReadJobsList walks a top-level array
 * with a JsonCursor, ReadObject gathers each object's string-valued members into a map, and Member
 * looks names up, giving an empty string for anything absent. Only objects whose job_type is
 * blender2max and whose job_id is non-empty become records, in array order. ParseJobsList calls
 * ReadJobsList and drops its success flag, so there a broken answer and an empty array both come
 * back as an empty list.
 */
#include "service/jobs_list.h"

#include "json/json_cursor.h"

#include <map>
#include <utility>

namespace zv {

namespace {

using Members = std::map<std::wstring, std::wstring>;

std::wstring Member(const Members& members, const wchar_t* name)
{
    const auto found = members.find(name);
    return found == members.end() ? std::wstring() : found->second;
}

// Reads one object's string members; false on any syntax error.
bool ReadObject(JsonCursor& cursor, Members& members)
{
    if (!cursor.Expect(L'{'))
        return false;
    if (cursor.Expect(L'}'))
        return true;
    for (;;) {
        std::wstring name;
        std::wstring value;
        bool isString = false;
        if (!cursor.ReadString(name) || !cursor.Expect(L':') || !cursor.ReadValue(value, isString))
            return false;
        // Non-string values such as numbers or null are consumed by ReadValue but not stored, so
        // Member later gives an empty string for them; a repeated name keeps its last string
        // value.
        if (isString)
            members[name] = value;
        if (cursor.Expect(L','))
            continue;
        return cursor.Expect(L'}');
    }
}

}  // namespace

bool ReadJobsList(const std::wstring& text, std::vector<JobInfo>& jobs)
{
    // Cleared first and filled only once the whole answer has been read.
    jobs.clear();
    JsonCursor cursor(text);
    if (!cursor.Expect(L'['))
        return false;
    if (cursor.Expect(L']'))
        return true;

    std::vector<JobInfo> read;
    for (;;) {
        Members members;
        if (!ReadObject(cursor, members))
            return false;
        // Objects of other job types are still read in full, so the cursor stays placed for the
        // array's next element.
        if (Member(members, L"job_type") == L"blender2max") {
            JobInfo job;
            job.jobId = Member(members, L"job_id");
            job.jobName = Member(members, L"job_name");
            if (job.jobName.empty())
                job.jobName = job.jobId;
            job.status = Member(members, L"status");
            job.createdAt = Member(members, L"created_at");
            job.error = Member(members, L"error");
            if (!job.jobId.empty())
                read.push_back(job);
        }
        if (!cursor.Expect(L','))
            break;
        if (cursor.failed)
            return false;
    }
    if (!cursor.Expect(L']'))
        return false;
    jobs = std::move(read);
    return true;
}

std::vector<JobInfo> ParseJobsList(const std::wstring& text)
{
    std::vector<JobInfo> jobs;
    ReadJobsList(text, jobs);
    return jobs;
}

}  // namespace zv
