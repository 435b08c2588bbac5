// A stand-in service per test, on its own loopback port, and a scratch folder.
#pragma once

#include "fake_service.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace zv;

// Gives each test a freshly started FakeService, its base URL and an empty scratch folder, then
// stops the service and deletes the folder afterwards.
class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(service.Start());
        base = service.BaseUrl();
        // The process id and a per-process counter keep folder names apart across test processes
        // and across tests in one process.
        folder = std::filesystem::temp_directory_path() /
                 (L"zv_service_" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(++counter_));
        std::filesystem::create_directories(folder);
    }

    void TearDown() override
    {
        service.Stop();
        // The error_code overload keeps a file that is still held open from throwing out of
        // TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::wstring FilePath(const wchar_t* name) const { return (folder / name).wstring(); }

    static std::string ReadBytes(const std::wstring& path)
    {
        std::ifstream file(std::filesystem::path(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    static void WriteBytes(const std::wstring& path, const std::string& bytes)
    {
        std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
    }

    // A loopback address where nothing listens: a stand-in started and stopped.
    static std::wstring RefusedBaseUrl()
    {
        fakeservice::FakeService gone;
        if (!gone.Start())
            return std::wstring();
        const std::wstring url = gone.BaseUrl();
        // Stopping frees the port, so a later connection to it is refused, unless something else
        // has taken the port meanwhile.
        gone.Stop();
        return url;
    }

    static fakeservice::Answer Scripted(int status, const std::string& body)
    {
        fakeservice::Answer answer;
        answer.status = status;
        answer.body = body;
        return answer;
    }

    // An answer that announces more bytes than it sends, then closes.
    static fakeservice::Answer CutShort(int status, const std::string& sent, uint64_t announced)
    {
        fakeservice::Answer answer = Scripted(status, sent);
        answer.length = fakeservice::LengthMode::Announce;
        answer.announcedLength = announced;
        return answer;
    }

    fakeservice::FakeService service;
    std::wstring base;
    std::filesystem::path folder;

private:
    // An inline static member, so one counter is shared by every ServiceTest in the process.
    static inline int counter_ = 0;
};

const wchar_t kToken[] = L"test-token";
// The text HttpGet is expected to return for a refused connection.
const wchar_t kRefusedText[] = L"HTTP request failed, GetLastError=12029";
