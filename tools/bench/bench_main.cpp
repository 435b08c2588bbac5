// Runs the benchmark sections and prints their figures from one run.
#include "bench.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace zv {

// Keeps the shortest of the runs rather than the mean. The first run seeds `best`, so the initial
// 0 never wins. With `runs` of 0 or less, no step runs and the result is 0.
double FastestSeconds(const std::function<void()>& step, int runs)
{
    double best = 0;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (i == 0 || seconds < best)
            best = seconds;
    }
    return best;
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

// Starts this same executable with `arguments` and collects its standard output through a pipe.
// The child shares the parent's standard error and input. If the pipe cannot be made, or the
// process does not start, the result is empty.
std::string RunChild(const std::wstring& arguments)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" " + arguments;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return std::string();
    // The child inherits only the write end of the pipe.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process{};
    const BOOL started =
        CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    // Closes the parent's copy of the write end before reading. Without this a writer would stay
    // open after the child exits, and ReadFile would never see the pipe end.
    CloseHandle(writeEnd);
    std::string output;
    if (started) {
        char buffer[4096];
        DWORD got = 0;
        // Reads until ReadFile fails, when the child's end is closed, or returns no bytes.
        while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0)
            output.append(buffer, got);
        // Waits only after the output is drained. Waiting first could stall a child that has
        // filled the pipe.
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    CloseHandle(readEnd);
    return output;
}

std::vector<double> FastestChildFigures(const std::wstring& arguments, const char* tag, size_t count,
                                        const std::string& what)
{
    std::vector<double> best;
    for (int child = 0; child < 3; ++child) {
        const std::string output = RunChild(arguments);
        // Takes the first occurrence of the tag anywhere in the output.
        const size_t at = output.find(tag);
        std::vector<double> figures;
        if (at != std::string::npos) {
            const char* next = output.c_str() + at + std::strlen(tag);
            // strtod skips leading blanks; parsing stops at `count` figures or at the first text
            // that is not a number.
            for (char* end = nullptr; figures.size() < count; next = end) {
                const double figure = std::strtod(next, &end);
                if (end == next)
                    break;
                figures.push_back(figure);
            }
        }
        // One failed child out of the three discards the whole measurement.
        if (figures.size() != count || figures[0] < 0) {
            std::printf("  %s: not measured (the child printed: %s)\n", what.c_str(), output.c_str());
            return std::vector<double>();
        }
        // The set is chosen by its first figure and kept whole. For children whose first figures
        // are 12, 9 and 10 ms, every figure comes from the 9 ms child.
        if (best.empty() || figures[0] < best[0])
            best = figures;
    }
    return best;
}

}  // namespace zv

namespace {

// Only non-empty strings of digits count, so "-5" is parsed as a section name and ends in Usage.
bool IsNumber(const char* text) { return *text && std::strspn(text, "0123456789") == std::strlen(text); }

int Usage()
{
    std::fprintf(stderr, "usage: zv_bench [anim] [package [N M MAPS]] [realistic [N]] [unique [N]] [probes]\n"
                         "  no section: all but unique (realistic runs it); package defaults 2000 400 1000,\n"
                         "  realistic and unique N 2000\n");
    return 2;
}

}  // namespace

// Sections to run, each with its optional sizes; none named runs them all.
int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);  // each line shows as soon as it is measured
    // Child modes are matched on the exact argument count, as RunChild's callers build them,
    // before any section parsing.
    if (argc == 5 && std::string(argv[1]) == "--package")
        return zv::RunPackageScenario({std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])});
    if (argc == 4 && std::string(argv[1]) == "--probe")
        return zv::RunProbeScenario(argv[2], std::atoi(argv[3]));
    if (argc == 7 && std::string(argv[1]) == "--scenario")
        return zv::RunRealisticScenario(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]) != 0,
                                        std::atoi(argv[5]) != 0, std::atoi(argv[6]));
    // No arguments turns on every section except unique.
    bool anim = argc == 1, package = argc == 1, realistic = argc == 1, unique = false, probes = argc == 1;
    zv::PackageBenchSize size;
    int n = 2000;
    for (int i = 1; i < argc; ++i) {
        const std::string section = argv[i];
        if (section == "anim") {
            anim = true;
        } else if (section == "package") {
            package = true;
            // Sizes are taken only when all three following arguments are numbers. With "package
            // 10 20 probes", "10" is then read as a section and ends in Usage.
            if (i + 3 < argc && IsNumber(argv[i + 1]) && IsNumber(argv[i + 2]) && IsNumber(argv[i + 3])) {
                size.objects = std::atoi(argv[++i]);
                size.materials = std::atoi(argv[++i]);
                size.maps = std::atoi(argv[++i]);
            }
        } else if (section == "realistic") {
            realistic = true;
            // realistic and unique share `n`, so the last number given wins.
            if (i + 1 < argc && IsNumber(argv[i + 1]))
                n = std::atoi(argv[++i]);
        } else if (section == "unique") {
            unique = true;
            if (i + 1 < argc && IsNumber(argv[i + 1]))
                n = std::atoi(argv[++i]);
        } else if (section == "probes") {
            probes = true;
        } else {
            return Usage();
        }
    }
    // Checked after parsing, so sizes given on any section are validated. Zero maps are allowed.
    if (size.objects < 1 || size.materials < 1 || size.maps < 0 || n < 1)
        return Usage();
    if (anim) {
        for (const zv::ScalingBench& bench : zv::AnimationBenches()) {
            const double small = bench.secondsAt(bench.baseSize);
            const double large = bench.secondsAt(bench.baseSize * 10);
            // For 4 ms at x and 38 ms at 10x, the ratio is 9.5.
            const double ratio = large / small;
            std::printf("%-40s time(10x)/time(x) = %5.2f   (x = %d: %.1f ms, 10x: %.1f ms); target <= %.0f: %s\n",
                        bench.what, ratio, bench.baseSize, small * 1000, large * 1000, bench.maxRatio,
                        zv::Verdict(ratio <= bench.maxRatio));
        }
    }
    if (package)
        zv::RunPackageBench(size);
    // The realistic section already measures the unique scenes, so unique runs alone only without
    // it.
    if (realistic)
        zv::RunRealisticBench(n);
    else if (unique)
        zv::RunUniqueMaterialBench(n);
    if (probes)
        zv::RunQuadraticProbes();
    return 0;
}
