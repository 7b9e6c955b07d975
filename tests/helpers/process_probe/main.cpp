// Plays the programs the process runner's test starts.
//
//   process_probe streams OUT ERR CODE   OUT to standard output, ERR to
//                                        standard error, exit code CODE
//   process_probe arguments ARG...       the arguments joined by '|'
//   process_probe read-input             standard input, copied to output
//   process_probe working-directory      the current folder
//   process_probe crash                  ends by an access violation
//   process_probe sleep PID_FILE         writes its process id, sleeps 30 s
//
// Output is written as bytes (UTF-8, no line-end translation). On Windows the
// arguments are read from the UTF-16 command line, as a Windows program
// receives them.

#include "utf8_command_line.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

void write(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

long processId() {
#ifdef _WIN32
    return static_cast<long>(GetCurrentProcessId());
#else
    return static_cast<long>(getpid());
#endif
}

[[noreturn]] void crash() {
#ifdef _WIN32
    RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
#else
    // The default action, not a sanitizer's handler, which would report and
    // exit normally.
    std::signal(SIGSEGV, SIG_DFL);
    std::raise(SIGSEGV);
#endif
    std::abort();
}

} // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    const std::vector<std::string> arguments = helpers::commandLine(argc, argv);
    const std::string mode = arguments.size() > 1 ? arguments[1] : std::string();
    if (mode == "streams" && arguments.size() == 5) {
        write(stdout, arguments[2]);
        write(stderr, arguments[3]);
        return std::atoi(arguments[4].c_str());
    }
    if (mode == "arguments") {
        std::string joined;
        for (size_t i = 2; i < arguments.size(); ++i)
            joined += (i > 2 ? "|" : "") + arguments[i];
        write(stdout, joined);
        return 0;
    }
    if (mode == "read-input") {
        const std::string input((std::istreambuf_iterator<char>(std::cin)),
                                std::istreambuf_iterator<char>());
        write(stdout, input);
        return 0;
    }
    if (mode == "working-directory") {
        write(stdout, helpers::utf8Of(std::filesystem::current_path()));
        return 0;
    }
    if (mode == "crash")
        crash();
    if (mode == "sleep" && arguments.size() == 3) {
        std::ofstream(helpers::pathFromUtf8(arguments[2])) << processId();
        std::this_thread::sleep_for(std::chrono::seconds(30));
        return 0;
    }
    write(stderr, "process_probe: unknown mode\n");
    return 64;
}
