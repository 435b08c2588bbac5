// The stand-in service's ready jobs: what the demo lists, downloads and opens,
// and the submissions it sends back.
#include "fake_service.h"
#include "json/json_text.h"
#include "ready_job.h"
#include "service/http_request.h"
#include "service/job_archive.h"
#include "service/job_submission.h"
#include "zip_archive.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace zv;

namespace {

// Lists the entry names in a zip's bytes. A failed listing is recorded as a test failure without
// stopping the test.
std::vector<std::string> ArchiveNames(const std::string& bytes)
{
    const ziparchive::Listing listing = ziparchive::ListZip(bytes);
    EXPECT_TRUE(listing.ok) << listing.error;
    return listing.names;
}

TEST(ReadyJob, ListedBeforeTheSetJobsAndServedAsAnArchive)
{
    fakeservice::FakeService service;
    ASSERT_TRUE(service.Start());
    service.SetToken("t");
    // The set jobs are in place before the ready job is added, yet the list below shows them last.
    service.SetJobsJson("[{\"job_type\":\"max2blender\",\"job_id\":\"old\"}]");
    service.AddReadyJob("r1", "Kitchen");
    // With submissions returned, the posted package is expected back in the job list as a ready
    // job with id back-1.
    service.SetReturnSubmissions(true);
    const std::string package = "{\"objects\":[]}";
    // The name holds a non-ASCII letter and quotes, so the list must carry it back as UTF-8 with
    // the quotes intact.
    const HttpResult posted = PostJob(service.BaseUrl() + L"/node/api/v1/jobs", L"t", package, L"Caf\u00e9 \"K\"", L"5.2");
    EXPECT_TRUE(posted.ok) << "submission accepted";

    const HttpResult jobs = HttpGet(service.BaseUrl() + L"/node/api/v1/jobs", L"t");
    ASSERT_TRUE(jobs.ok);
    const nlohmann::json list = nlohmann::json::parse(ToUtf8(jobs.body));
    // The returned submission, then the ready job, then the one set job.
    ASSERT_EQ(list.size(), 3u) << "the submission, the ready job, the set job";
    const struct {
        const char* label;
        const char* id;
        const char* name;
    } rows[] = {{"the submission comes back first", "back-1", "Caf\xc3\xa9 \"K\""}, {"the ready job", "r1", "Kitchen"}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(list[i]["job_type"], "blender2max") << rows[i].label;
        EXPECT_EQ(list[i]["job_id"], rows[i].id) << rows[i].label;
        EXPECT_EQ(list[i]["job_name"], rows[i].name) << rows[i].label;
        EXPECT_EQ(list[i]["status"], "ready") << rows[i].label;
    }
    EXPECT_EQ(list[2]["job_id"], "old") << "the set jobs follow";

    // The process id in the folder name keeps concurrently running test programs from sharing a
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (L"zv_ready_" + std::to_wstring(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(DownloadJobArchive(service.BaseUrl(), L"t", L"r1", folder.wstring(), nullptr, nullptr, nullptr).ok);
    std::ifstream file(std::filesystem::path(JobArchivePath(folder.wstring(), L"r1")), std::ios::binary);
    const std::string archive((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The file is closed before remove_all, which on Windows can fail to delete a file that is
    // still open.
    file.close();
    std::filesystem::remove_all(folder);
    // Folder entries end in a slash, and the ready job's name is used for both the top folder and
    // the files inside it.
    EXPECT_EQ(ArchiveNames(archive),
              (std::vector<std::string>{"Kitchen/", "Kitchen/Kitchen.max", "Kitchen/maps/", "Kitchen/maps/Kitchen_color.png"}));
    service.Stop();
}

TEST(ReadyJob, NamesThatAreNoPlainFileNameStayInsideTheArchive)
{
    // Names that are empty, a drive, a parent step, or that hold a separator or a control
    // character. Each must still give four entries, with "scene" standing in for the name.
    const char* names[] = {"../up", "a/b", "C:", "", "..", "tab\there"};
    for (const char* name : names) {
        const std::vector<std::string> listed = ArchiveNames(fakeservice::ReadyJobArchive(name));
        ASSERT_EQ(listed.size(), 4u) << name;
        EXPECT_EQ(listed[1], "scene/scene.max") << name;
    }
    // A percent sign with fewer than two characters after it is kept as it is, while the full
    // escapes decode to UTF-8 bytes.
    EXPECT_EQ(fakeservice::DecodeJobNameHeader("Caf%C3%A9%20K%2"), "Caf\xc3\xa9 K%2") << "a cut escape stays";
}

}  // namespace
