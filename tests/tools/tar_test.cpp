// The zip code of the stand-ins, and tar.exe driven as the plug-in drives it.
#include "zip_archive.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using ziparchive::Entry;

namespace {

// Four entries: a folder; a text long enough to compress; binary bytes with a zero inside, which
// is why the length 11 is given; and a name with non-ASCII letters in UTF-8.
const std::vector<Entry> kJob = {
    {"scene/", ""},
    {"scene/Kitchen.max", std::string(5000, 'k') + "end"},
    {"scene/maps/wood.png", std::string("\x89PNG\r\n\x1a\n\0\1\2", 11)},
    {"scene/maps/\xc3\xa9t\xc3\xa9.jpg", "summer"},
};

// code stays -1 cast to DWORD when the process could not be started; out holds standard output and
// error together.
struct RunResult {
    DWORD code;
    std::string out;
};

// Runs a command line with its standard output collected.
RunResult RunCommand(std::wstring command)
{
    // The handles are created inheritable so that the child gets the write end; the read end is
    // then taken out of inheritance so only the write end reaches the child.
    SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    CreatePipe(&readEnd, &writeEnd, &sa, 0);
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writeEnd;
    si.hStdError = writeEnd;
    PROCESS_INFORMATION pi{};
    // The command line is passed as writable memory, since CreateProcessW may change it; this is
    // why the string is taken by value.
    const BOOL started =
        CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi);
    // The parent's copy of the write end is closed right after the start. Without this, ReadFile
    // would never see the pipe end, and the read loop would not finish.
    CloseHandle(writeEnd);
    RunResult run{static_cast<DWORD>(-1), {}};
    if (started) {
        char buffer[4096];
        DWORD got = 0;
        // Output is read to the end before waiting, so a child that writes more than the pipe
        // holds cannot block on a full pipe while the parent waits for it.
        while (ReadFile(readEnd, buffer, sizeof(buffer), &got, nullptr) && got > 0)
            run.out.append(buffer, got);
        WaitForSingleObject(pi.hProcess, INFINITE);
        GetExitCodeProcess(pi.hProcess, &run.code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    CloseHandle(readEnd);
    return run;
}

std::wstring TarPath()
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    // tar.exe is taken from the folder of this test executable, not looked up on the PATH.
    return (fs::path(self).parent_path() / L"tar.exe").wstring();
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // The process id keeps concurrent runs apart, and anything an earlier run left behind is
        // removed before the folder is created.
        dir_ = fs::path(temp) / (L"zv_tar_" + std::to_wstring(GetCurrentProcessId()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path WriteArchive(const std::string& bytes)
    {
        // The space in the file name exercises the quoting that the commands give their paths.
        const fs::path zip = dir_ / L"job 1_max.zip";
        std::ofstream(zip, std::ios::binary) << bytes;
        return zip;
    }
    // The tool's path is quoted because it may contain spaces.
    RunResult Tar(const std::wstring& args) { return RunCommand(L"\"" + TarPath() + L"\" " + args); }

    fs::path dir_;
};

}  // namespace

TEST(ZipArchive, WrittenEntriesReadBackInOrder)
{
    // Both the compressed and the stored form must give back the same names and bytes, in the same
    // order.
    for (const bool store : {false, true}) {
        const std::string zip = ziparchive::WriteZip(kJob, store);
        const ziparchive::Extraction back = ziparchive::ReadZip(zip);
        ASSERT_TRUE(back.ok) << back.error;
        ASSERT_EQ(back.entries.size(), kJob.size()) << "store " << store;
        for (size_t i = 0; i < kJob.size(); ++i) {
            EXPECT_EQ(back.entries[i].name, kJob[i].name) << "store " << store << " entry " << i;
            EXPECT_EQ(back.entries[i].data, kJob[i].data) << "store " << store << " entry " << i;
        }
    }
}

TEST(ZipArchive, DamageIsReportedNotExtracted)
{
    const std::string good = ziparchive::WriteZip(kJob);
    std::string flipped = good;
    // The first match of the name is in the entry's local header; 17 is the name's length, so four
    // bytes on lands among the deflated data. XOR with 0x55 changes that byte, so the data check
    // has to fail.
    const size_t inData = good.find("scene/Kitchen.max") + 17 + 4;  // inside the scene's deflated bytes
    flipped[inData] = static_cast<char>(flipped[inData] ^ 0x55);
    const struct {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not a zip", "hello, this is not an archive at all"},
        {"cut before the end record", good.substr(0, good.size() - 10)},
        {"changed data", flipped},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ziparchive::ReadZip(c.bytes).ok) << c.label;
}

// A name is unsafe when it is empty, starts with either slash, has a drive, or has a ".." part
// with either kind of slash; ".." inside a longer part, as in a..b or ..hidden, is allowed.
TEST(ZipArchive, UnsafeNames)
{
    const struct {
        const char* name;
        bool unsafe;
    } cases[] = {
        {"scene/a.max", false},
        {"a..b/c.max", false},
        {"..hidden", false},
        {"../a.max", true},
        {"scene/../../a.max", true},
        {"scene\\..\\a.max", true},
        {"/abs.max", true},
        {"\\abs.max", true},
        {"C:/x.max", true},
        {"..", true},
        {"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ziparchive::IsUnsafeEntryName(c.name), c.unsafe) << c.name;
}

TEST_F(TarTest, ListsEntriesOnePerLine)
{
    const fs::path zip = WriteArchive(ziparchive::WriteZip(kJob));
    // The names are expected as raw UTF-8 bytes, one per line, with the folder keeping its slash.
    const RunResult run = Tar(L"-tf \"" + zip.wstring() + L"\"");
    EXPECT_EQ(run.code, 0u);
    EXPECT_EQ(run.out, "scene/\nscene/Kitchen.max\nscene/maps/wood.png\nscene/maps/\xc3\xa9t\xc3\xa9.jpg\n");
}

TEST_F(TarTest, ExtractsBelowTheFolder)
{
    const fs::path zip = WriteArchive(ziparchive::WriteZip(kJob));
    const fs::path dest = dir_ / L"picked folder";
    fs::create_directories(dest);
    // Extracts below a folder whose path holds a space; the folders inside the archive are created
    // as needed.
    const RunResult run = Tar(L"-xf \"" + zip.wstring() + L"\" -C \"" + dest.wstring() + L"\"");
    ASSERT_EQ(run.code, 0u) << run.out;
    EXPECT_EQ(ReadBytes(dest / L"scene" / L"Kitchen.max"), kJob[1].data);
    EXPECT_EQ(ReadBytes(dest / L"scene" / L"maps" / L"wood.png"), kJob[2].data);
    // The UTF-8 entry name is expected to land as the matching wide file name.
    EXPECT_EQ(ReadBytes(dest / L"scene" / L"maps" / L"\u00e9t\u00e9.jpg"), "summer");
}

TEST_F(TarTest, FailuresExitNonZeroAndWriteNothing)
{
    const fs::path dest = dir_ / L"out";
    fs::create_directories(dest);
    // Only the first 100 bytes are kept, so the archive loses its end.
    const fs::path damaged = WriteArchive(ziparchive::WriteZip(kJob).substr(0, 100));
    const std::wstring escaping = (dir_ / L"escape.zip").wstring();
    std::ofstream(fs::path(escaping), std::ios::binary)
        << ziparchive::WriteZip({{"ok.txt", "a"}, {"../evil.txt", "b"}});
    const struct {
        const char* label;
        std::wstring args;
        DWORD code;
    } cases[] = {
        {"damaged list", L"-tf \"" + damaged.wstring() + L"\"", 1},
        {"damaged extract", L"-xf \"" + damaged.wstring() + L"\" -C \"" + dest.wstring() + L"\"", 1},
        {"entry with ..", L"-xf \"" + escaping + L"\" -C \"" + dest.wstring() + L"\"", 1},
        {"missing archive", L"-tf \"" + (dir_ / L"none.zip").wstring() + L"\"", 1},
        {"unknown mode", L"-zf \"" + damaged.wstring() + L"\"", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tar(c.args).code, c.code) << c.label;
    // An empty folder shows that neither the damaged archive nor the escaping one wrote anything,
    // not even the escaping archive's safe entry.
    EXPECT_TRUE(fs::is_empty(dest)) << "nothing extracted";
    EXPECT_FALSE(fs::exists(dir_ / L"evil.txt")) << "nothing outside the folder";
}
