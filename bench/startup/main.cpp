// Starts the application (onboarded profile, no service, quitting after its
// first real frame), the same with a megabyte name and journal entry, and a
// bare Qt Widgets window alternately, N times each,
// with the offscreen platform, and prints the median wall time and peak
// resident memory of each and their ratios.
#include "child_run.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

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

// bench_startup [RUNS] [--without-long-texts]
int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    // Under wine laying out the megabyte word takes minutes; the usual
    // profile can be measured alone there.
    const bool longTexts = !(argc > 2 && std::string(argv[2]) == "--without-long-texts");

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
    if (longTexts)
        runOnce(longTextApp);
    runOnce(bare);

    QList<double> appWall, appRss, bareWall, bareRss, longWall, longRss;
    for (int i = 0; i < runs; ++i) {
        const Sample b = runOnce(bare);
        const Sample a = runOnce(app);
        const Sample l = longTexts ? runOnce(longTextApp) : Sample{};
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
    if (longTexts)
        std::printf("mirava, 1 MB name and journal: %7.1f ms  %6.1f MB peak RSS\n",
                    median(longWall), median(longRss));
    std::printf("ratio wall:  %.2fx (goal <= 1.50x) %s\n", wallRatio,
                wallRatio <= 1.5 ? "met" : "NOT met");
    std::printf("ratio RSS:   %.2fx (goal <= 1.60x) %s\n", rssRatio,
                rssRatio <= 1.6 ? "met" : "NOT met");
    return 0;
}
