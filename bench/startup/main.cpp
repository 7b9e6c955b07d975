// Starts the application (onboarded profile, no service, quitting after its
// first real frame), the same with a megabyte name and journal entry, and a
// bare Qt Widgets window alternately, N times each,
// with the offscreen platform, and prints the median wall time and peak
// resident memory of each and their ratios.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct Sample {
    double wallMs = 0;
    double peakRssMb = 0;
};

// The environment of the children: offscreen, and no service settings.
std::vector<std::string> childEnvironment() {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        if (text.rfind("QT_QPA_PLATFORM=", 0) == 0 || text.rfind("MIRAVA_", 0) == 0)
            continue;
        env.push_back(text);
    }
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    return env;
}

Sample runOnce(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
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
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(spawned));
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        std::fprintf(stderr, "wait4 failed: %s\n", std::strerror(errno));
        std::exit(1);
    }
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not exit cleanly (status %d)\n", argv[0], status);
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            double(usage.ru_maxrss) / 1024.0};
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool writeSettings(const QString& folder, const QByteArray& json) {
    QFile settings(folder + QStringLiteral("/settings.json"));
    return settings.open(QIODevice::WriteOnly) && settings.write(json) == json.size();
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

    // A usual profile, and one whose name and journal entry are a megabyte
    // each without a space (texts written by another program).
    const QByteArray megabyteWord(1024 * 1024, 'w');
    QTemporaryDir data;
    QTemporaryDir longTextData;
    if (!data.isValid() || !longTextData.isValid() ||
        !writeSettings(data.path(), R"({"mirava_name": "Анна", "mirava_phone": "+79001234567",
                                       "mirava_birthday": "1994-10-03"})") ||
        !writeSettings(longTextData.path(), R"({"mirava_name": ")" + megabyteWord +
                                                R"(", "mirava_phone": "+79001234567",
                                       "mirava_birthday": "1994-10-03",
                                       "mirava_journal_entry": ")" +
                                                megabyteWord + R"("})")) {
        std::fprintf(stderr, "cannot prepare the data folders\n");
        return 1;
    }

    const auto appIn = [](const QTemporaryDir& folder) {
        return std::vector<std::string>{MIRAVA_EXECUTABLE, "--data-dir",
                                        folder.path().toStdString(), "--quit-after-first-paint"};
    };
    const std::vector<std::string> app = appIn(data);
    const std::vector<std::string> longTextApp = appIn(longTextData);
    const std::vector<std::string> bare{BARE_WINDOW_EXECUTABLE};

    // One unmeasured start of each: the first start creates the stored state
    // and warms the file cache.
    runOnce(app);
    runOnce(longTextApp);
    runOnce(bare);

    QList<double> appWall, appRss, bareWall, bareRss, longWall, longRss;
    for (int i = 0; i < runs; ++i) {
        const Sample b = runOnce(bare);
        const Sample a = runOnce(app);
        const Sample l = runOnce(longTextApp);
        bareWall << b.wallMs;
        bareRss << b.peakRssMb;
        appWall << a.wallMs;
        appRss << a.peakRssMb;
        longWall << l.wallMs;
        longRss << l.peakRssMb;
    }

    const double wallRatio = median(appWall) / median(bareWall);
    const double rssRatio = median(appRss) / median(bareRss);
    std::printf("start-up to first real frame, %d runs each, medians\n", runs);
    std::printf("bare window: %7.1f ms  %6.1f MB peak RSS\n", median(bareWall), median(bareRss));
    std::printf("mirava:      %7.1f ms  %6.1f MB peak RSS\n", median(appWall), median(appRss));
    std::printf("mirava, 1 MB name and journal: %7.1f ms  %6.1f MB peak RSS\n", median(longWall),
                median(longRss));
    std::printf("ratio wall:  %.2fx (goal <= 1.50x) %s\n", wallRatio,
                wallRatio <= 1.5 ? "met" : "NOT met");
    std::printf("ratio RSS:   %.2fx (goal <= 1.60x) %s\n", rssRatio,
                rssRatio <= 1.6 ? "met" : "NOT met");
    return 0;
}
