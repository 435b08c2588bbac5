// Command lines for the system's tar.exe and running it: quoting that the
// child reads back unchanged, the listing collected, the exit code passed on.
#include "panel/child_process.h"
#include "panel/command_line.h"
#include "zip_archive.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace zv;

namespace {

// The arguments a child finds in its command line, as the system splits them.
std::vector<std::wstring> Split(const std::wstring& commandLine)
{
    // CommandLineToArgvW splits the text the way a child process reads its command line, so a
    // quoted argument is checked by what the child actually receives, not by its spelling.
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(commandLine.c_str(), &count);
    // When the split fails the system returns null and the count is not used; the vector then
    // comes out empty, and the size checks in the tests report the failure.
    std::vector<std::wstring> split(arguments, arguments + (arguments ? count : 0));
    // The whole array is one system allocation given back with LocalFree; the strings were already
    // copied into the vector's std::wstring elements.
    LocalFree(arguments);
    return split;
}

// The zeroed MAX_PATH buffer keeps the result terminated inside the buffer; the tests expect
// tar.exe directly in this folder.
std::wstring SystemFolder()
{
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    return folder;
}

// The rules checked: backslashes before the closing quote are doubled, other backslashes stay as
// they are, and a quote inside gets a backslash. For example, x\"y becomes "x\\\"y": the one
// backslash before the quote doubles to two, and one more escapes the quote.
TEST(CommandLine, EveryArgumentIsReadBackUnchanged)
{
    const struct {
        const wchar_t* argument;
        const wchar_t* quoted;
    } cases[] = {
        {L"C:\\Jobs\\j1_max.zip", L"\"C:\\Jobs\\j1_max.zip\""},
        {L"D:\\", L"\"D:\\\\\""},
        {L"C:\\My Scenes\\", L"\"C:\\My Scenes\\\\\""},
        {L"", L"\"\""},
        {L"a\\\\b", L"\"a\\\\b\""},
        {L"say \"hi\"", L"\"say \\\"hi\\\"\""},
        {L"x\\\"y", L"\"x\\\\\\\"y\""},
        {L"\\\\server\\share\\\\", L"\"\\\\server\\share\\\\\\\\\""},
        {L"caf\u00e9 & <more>", L"\"caf\u00e9 & <more>\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuoteArgument(c.argument), c.quoted) << L"quoted: " << c.argument;
        // The -C after the argument shows whether a trailing backslash escaped the closing quote
        // and swallowed the next argument.
        const std::vector<std::wstring> split = Split(L"tar.exe " + QuoteArgument(c.argument) + L" -C");
        ASSERT_EQ(split.size(), 3u) << L"three arguments: " << c.argument;
        EXPECT_EQ(split[1], c.argument) << L"read back";
        EXPECT_EQ(split[2], L"-C") << L"the next argument stays apart: " << c.argument;
    }
}

TEST(CommandLine, TarCommandsNameTheSystemsTar)
{
    // The program path is quoted as well, so a system folder with spaces still reaches the child
    // as one argument.
    const std::wstring tar = L"\"" + SystemFolder() + L"\\tar.exe\"";
    EXPECT_EQ(TarProgram(), tar) << "program";
    EXPECT_EQ(TarListCommand(L"C:\\Jobs\\j1_max.zip"), tar + L" -tf \"C:\\Jobs\\j1_max.zip\"") << "list";
    EXPECT_EQ(TarExtractCommand(L"C:\\Jobs\\j1_max.zip", L"C:\\Jobs"),
              tar + L" -xf \"C:\\Jobs\\j1_max.zip\" -C \"C:\\Jobs\"")
        << "extract";
    // A drive root ends in a backslash; splitting the whole command shows that the doubled
    // backslash before the closing quote comes back as a single one.
    const std::vector<std::wstring> rootSplit = Split(TarExtractCommand(L"E:\\j1_max.zip", L"E:\\"));
    const std::vector<std::wstring> expected = {SystemFolder() + L"\\tar.exe", L"-xf", L"E:\\j1_max.zip", L"-C",
                                                L"E:\\"};
    EXPECT_EQ(rootSplit, expected) << "a drive's root reaches tar intact";
}

TEST(RunProcess, CollectsTheOutputAndPassesOnTheExitCode)
{
    namespace fs = std::filesystem;
    // The process id in the folder name keeps two test programs running at once out of each
    // other's files.
    const fs::path folder = fs::temp_directory_path() / (L"zv_run_" + std::to_wstring(GetCurrentProcessId()));
    fs::create_directories(folder);
    const fs::path zip = folder / L"j1_max.zip";
    std::ofstream(zip, std::ios::binary) << ziparchive::WriteZip(
        {{"scene/", ""}, {"scene/Kitchen.max", "max"}, {"maps/wood.png", "png"}});
    // A file that has a .zip name but holds no archive, which makes tar fail with exit code 1.
    std::ofstream(folder / L"damaged.zip", std::ios::binary) << "not a zip at all";

    // Rows with collect false pass no output buffer. Code -1 stands for a program that could not
    // be started at all.
    const struct {
        const wchar_t* label;
        std::wstring command;
        bool collect;
        int32_t code;
        const char* output;  // null: not looked at
    } cases[] = {
        {L"listing", TarListCommand(zip.wstring()), true, 0, "scene/\nscene/Kitchen.max\nmaps/wood.png\n"},
        {L"damaged archive", TarListCommand((folder / L"damaged.zip").wstring()), true, 1, nullptr},
        {L"usage error", TarProgram() + L" -q", true, 2, nullptr},
        {L"unpacking without output", TarExtractCommand(zip.wstring(), folder.wstring() + L"\\"), false, 0, ""},
        {L"program missing", L"\"" + folder.wstring() + L"\\none.exe\" -tf x", true, -1, ""},
        {L"missing without output", L"\"" + folder.wstring() + L"\\none.exe\"", false, -1, ""},
    };
    for (const auto& c : cases) {
        std::string output;
        // With a null pointer RunProcess has nowhere to write, so the local string stays empty,
        // which the "" rows confirm.
        EXPECT_EQ(RunProcess(c.command, c.collect ? &output : nullptr), c.code) << c.label;
        // Rows with null output only check that some text was collected, since tar's wording of
        // its errors is not fixed here.
        if (c.output)
            EXPECT_EQ(output, c.output) << c.label;
        else
            EXPECT_FALSE(output.empty()) << c.label << ": standard error collected";
    }
    // The unpack row named the folder with a closing backslash; the first line of the unpacked
    // file proves tar put it below that folder.
    std::ifstream scene(folder / L"scene" / L"Kitchen.max", std::ios::binary);
    std::string bytes;
    std::getline(scene, bytes);
    EXPECT_EQ(bytes, "max") << "unpacked below a folder given with a closing backslash";
    scene.close();
    // This remove_all overload reports errors through the code instead of throwing, so a failed
    // cleanup cannot fail the test.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
