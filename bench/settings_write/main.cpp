// Measures an awaited settings write in a store of 2,000 keys holding 3 KB
// each (a 6 MB file): the time from issuing the write until its task
// completes (the file is on disk), and the part of it spent on the calling
// thread. Prints the median and the 90th percentile over 50 writes.

#include "platform/settings_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int storedKeys = 2000;
constexpr int valueSize = 3 * 1024;
constexpr int measuredWrites = 50;

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = std::size_t(fraction * double(values.size() - 1) + 0.5);
    return values.at(index);
}

QString valueNumbered(int number) {
    return QString(valueSize - 8, QLatin1Char('x')) + QString::number(number).rightJustified(8);
}

QCoro::Task<> measure(QString folder) {
    const QString filePath = folder + QStringLiteral("/settings.json");
    const auto store = co_await mirava::SettingsStore::open(filePath);
    QCoro::Task<> last;
    for (int i = 0; i < storedKeys; ++i)
        last = store->setText(QStringLiteral("career_key_%1").arg(i), valueNumbered(i));
    co_await std::move(last);

    std::vector<double> totalMs;
    std::vector<double> callerMs;
    for (int i = 0; i < measuredWrites; ++i) {
        QElapsedTimer timer;
        timer.start();
        QCoro::Task<> write =
            store->setText(QStringLiteral("career_key_%1").arg(i * 37 % storedKeys),
                           valueNumbered(storedKeys + i));
        callerMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        co_await std::move(write);
        totalMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("settings file: %lld bytes, %d keys of %d bytes\n",
                static_cast<long long>(QFileInfo(filePath).size()), storedKeys, valueSize);
    std::printf("awaited write: median %.2f ms, p90 %.2f ms (%d writes)\n",
                percentile(totalMs, 0.5), percentile(totalMs, 0.9), measuredWrites);
    std::printf("calling thread: median %.3f ms, p90 %.3f ms\n", percentile(callerMs, 0.5),
                percentile(callerMs, 0.9));
    QCoreApplication::quit();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    QTimer::singleShot(0, &app, [&folder] { measure(folder.path()); });
    return QCoreApplication::exec();
}
