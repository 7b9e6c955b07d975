// Opens the settings store at the given path and writes the keys
// <prefix>0, <prefix>1, ... one after the other, each write awaited, printing
// "done N" (flushed) once write N has completed. The crash test kills it at
// random moments and checks that every key reported done survived.
//
// Usage: settings_writer FILE PREFIX COUNT

#include "platform/settings_store.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

namespace {

QCoro::Task<> writeKeys(QString filePath, QString prefix, int count) {
    const std::shared_ptr<mirava::SettingsStore> store =
        co_await mirava::SettingsStore::open(filePath);
    const QString filler(200, QLatin1Char('v'));
    for (int i = 0; i < count; ++i) {
        co_await store->setText(prefix + QString::number(i), filler + QString::number(i));
        std::printf("done %d\n", i);
        std::fflush(stdout);
    }
}

QCoro::Task<> run(QString filePath, QString prefix, int count) {
    int exitCode = 0;
    try {
        co_await writeKeys(std::move(filePath), std::move(prefix), count);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        exitCode = 1;
    }
    QCoreApplication::exit(exitCode);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: settings_writer FILE PREFIX COUNT\n");
        return 2;
    }
    QTimer::singleShot(
        0, &app, [&arguments] { run(arguments.at(1), arguments.at(2), arguments.at(3).toInt()); });
    return QCoreApplication::exec();
}
