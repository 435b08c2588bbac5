// A finished Blender-side job as the stand-in service offers it: its entry in
// the jobs list and the archive it serves (one folder with the scene and a map).
#pragma once

#include <string>

namespace zv::fakeservice {

// The job name as it arrives in a submission's X-Job-Name header (UTF-8,
// percent-encoded); malformed escapes stay as they are.
std::string DecodeJobNameHeader(const std::string& header);

// {"job_type":"blender2max","job_id":...,"job_name":...,"status":"ready",...}
std::string ReadyJobEntry(const std::string& jobId, const std::string& jobName);

// A zip with "<name>/<name>.max" and "<name>/maps/<name>_color.png"; a name
// that is not a plain file name gives the folder and scene "scene".
std::string ReadyJobArchive(const std::string& jobName);

}  // namespace zv::fakeservice
