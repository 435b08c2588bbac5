// The service's jobs list, reduced to the jobs that came from the Blender side.
#pragma once

#include <string>
#include <vector>

namespace zv {

struct JobInfo {
    std::wstring jobId;
    std::wstring jobName;  // "job_name", or the id when that is missing or empty
    std::wstring status;
    std::wstring createdAt;  // as sent
    std::wstring error;      // as sent
};

// The "blender2max" jobs of a JSON array of job objects, in answer order.
// Any syntax error gives an empty list.
std::vector<JobInfo> ParseJobsList(const std::wstring& text);

// The same reading, but false for an answer that is not a readable jobs array
// (jobs then empty), so that a broken answer is not taken for "no jobs".
bool ReadJobsList(const std::wstring& text, std::vector<JobInfo>& jobs);

}  // namespace zv
