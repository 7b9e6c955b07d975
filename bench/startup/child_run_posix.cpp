/*
 * Starts one program with posix_spawn, waits for it and turns the result into a Sample. The
 * environment is filtered on the first call and reused by later ones, while the argument array is
 * built anew each time. A failed spawn, a failed wait or an unclean exit ends the whole benchmark
 * with status 1, so callers receive figures of clean runs only.
 */
#include "child_run.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// The environment of the children: offscreen, and no service settings.
std::vector<std::string> childEnvironment() {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        // An inherited platform entry must go, or the child would find the name twice once the
        // offscreen one is appended.
        if (text.rfind("QT_QPA_PLATFORM=", 0) == 0 || text.rfind("MIRAVA_", 0) == 0)
            continue;
        env.push_back(text);
    }
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    return env;
}

} // namespace

Sample runOnce(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // Both arrays borrow the strings' memory and must end with a null pointer.
    argv.push_back(nullptr);
    static const std::vector<std::string> env = childEnvironment();
    std::vector<char*> envp;
    for (const std::string& entry : env)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    // The children's diagnostics would drown the figures.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // The error comes back as the return value, not in errno, and argv[0] is taken as a path
    // without a PATH search.
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(spawned));
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this child alone; RUSAGE_CHILDREN would keep the largest peak of
    // all runs so far.
    if (wait4(pid, &status, 0, &usage) != pid) {
        std::fprintf(stderr, "wait4 failed: %s\n", std::strerror(errno));
        std::exit(1);
    }
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not exit cleanly (status %d)\n", argv[0], status);
        std::exit(1);
    }
    // Linux gives ru_maxrss in kilobytes, so 51200 becomes 50 MB.
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            double(usage.ru_maxrss) / 1024.0};
}
