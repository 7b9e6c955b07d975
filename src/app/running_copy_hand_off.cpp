/*
 * Runs a temporary event loop around one hand-off attempt and turns its outcome into an exit code
 * or permission to go on starting. The coroutine writes the outcome into shared storage and ends
 * the loop, after which the waiting function reads it.
 */
#include "running_copy_hand_off.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

namespace mirava {
namespace {

// A copy that is starting or ending (saving its settings, ending requests
// in flight) may take a few seconds before it answers or lets go.
constexpr std::chrono::seconds handOffLimit{15};

// The outcome is held by value, so the storage lives as long as this coroutine does. It is written
// before exit(), because the caller reads it once the loop has ended.
QCoro::Task<> settle(RunningCopy* copy, std::shared_ptr<RunningCopy::HandOff> outcome) {
    *outcome = co_await copy->handOff(handOffLimit);
    QCoreApplication::exit(0);
}

} // namespace

std::optional<int> handOffToRunningCopy(RunningCopy& copy, bool folderNamedOnCommandLine) {
    auto outcome = std::make_shared<RunningCopy::HandOff>(RunningCopy::HandOff::Unanswered);
    // Started from inside the loop: a hand-off that finished at once would otherwise call exit()
    // before exec(), where it has no effect, and the loop would keep running.
    QTimer::singleShot(0, &copy, [&copy, outcome] { settle(&copy, outcome); });
    QApplication::exec();
    switch (*outcome) {
    case RunningCopy::HandOff::Forwarded:
        return 0;
    // No exit code: the caller carries on as the owner of the folder.
    case RunningCopy::HandOff::Claimed:
        return std::nullopt;
    case RunningCopy::HandOff::Unanswered:
        break;
    }
    const QString message =
        QStringLiteral("Mirava уже запущена с папкой данных %1, но не отвечает. Закройте её "
                       "и запустите приложение снова.")
            .arg(QDir::toNativeSeparators(copy.dataDir()));
    std::fprintf(stderr, "mirava: another copy holds the data folder %s and does not answer\n",
                 qUtf8Printable(QDir::toNativeSeparators(copy.dataDir())));
    if (!folderNamedOnCommandLine)
        QMessageBox::critical(nullptr, QStringLiteral("Mirava"), message);
    return 1;
}

} // namespace mirava
