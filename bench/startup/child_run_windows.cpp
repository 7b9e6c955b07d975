#include "child_run.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <windows.h>
// psapi.h needs windows.h first.
#include <psapi.h>

namespace {

std::wstring wide(const std::string& utf8) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), text.data(), size);
    return text;
}

// One argument quoted for the command line as a Windows program's C runtime
// splits it: backslashes before a quote doubled, quotes escaped.
std::wstring quoted(const std::wstring& argument) {
    std::wstring text = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        text.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        text += c;
    }
    text.append(2 * backslashes, L'\\');
    return text + L'"';
}

// The environment of the children: no service settings. The platform is the
// benchmark's own: under wine a program on the offscreen platform that has
// built Mirava's whole window never exits, so there both run on the windows
// platform.
std::wstring childEnvironment() {
    std::wstring block;
    wchar_t* current = GetEnvironmentStringsW();
    for (const wchar_t* entry = current; *entry; entry += std::wcslen(entry) + 1) {
        const std::wstring text(entry);
        if (text.rfind(L"MIRAVA_", 0) == 0)
            continue;
        block += text;
        block += L'\0';
    }
    FreeEnvironmentStringsW(current);
    return block;
}

[[noreturn]] void fail(const char* what, const std::string& program) {
    std::fprintf(stderr, "%s %s (error %lu)\n", what, program.c_str(), GetLastError());
    std::exit(1);
}

} // namespace

Sample runOnce(const std::vector<std::string>& arguments) {
    // The program's path may come with forward slashes, as CMake writes it.
    std::wstring program = wide(arguments.front());
    for (wchar_t& c : program)
        c = c == L'/' ? L'\\' : c;
    std::wstring commandLine = quoted(program);
    for (size_t i = 1; i < arguments.size(); ++i)
        commandLine += L" " + quoted(wide(arguments[i]));
    static std::wstring environment = childEnvironment();

    // The children's diagnostics would drown the figures.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE discard = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = discard;
    PROCESS_INFORMATION process{};

    const auto start = std::chrono::steady_clock::now();
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                        CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr, &startup,
                        &process))
        fail("cannot start", arguments.front());
    WaitForSingleObject(process.hProcess, INFINITE);
    const auto end = std::chrono::steady_clock::now();
    CloseHandle(discard);

    DWORD exitCode = 1;
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof(memory);
    const bool exited = GetExitCodeProcess(process.hProcess, &exitCode);
    const bool measured = GetProcessMemoryInfo(process.hProcess, &memory, sizeof(memory));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (!exited || exitCode != 0) {
        std::fprintf(stderr, "%s did not exit cleanly (exit code %lu)\n", arguments.front().c_str(),
                     exitCode);
        std::exit(1);
    }
    if (!measured)
        fail("cannot read the peak memory of", arguments.front());
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            double(memory.PeakWorkingSetSize) / (1024.0 * 1024.0)};
}
