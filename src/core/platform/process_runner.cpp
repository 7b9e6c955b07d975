#include "platform/process_runner.h"

#include "async/event_loop_hop.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <atomic>
#include <coroutine>
#include <optional>

namespace mirava {
namespace {

enum class ProcessEnd { Finished, FailedToStart, TimedOut };

// The first of the events that end a run, and the coroutine waiting for it.
struct EndSignal {
    std::optional<ProcessEnd> end;
    std::coroutine_handle<> waiter;

    void settle(ProcessEnd what) {
        if (end)
            return;
        end = what;
        if (waiter)
            std::exchange(waiter, {}).resume();
    }
};

struct AwaitEnd {
    EndSignal* signal;
    bool await_ready() const noexcept { return signal->end.has_value(); }
    void await_suspend(std::coroutine_handle<> handle) const noexcept { signal->waiter = handle; }
    ProcessEnd await_resume() const noexcept { return *signal->end; }
};

std::atomic<int> runCount{0};

// Counts a run from its start to the end of its coroutine.
struct RunUnderWay {
    RunUnderWay() { ++runCount; }
    ~RunUnderWay() { --runCount; }
    RunUnderWay(const RunUnderWay&) = delete;
    RunUnderWay& operator=(const RunUnderWay&) = delete;
};

QString describe(const QString& program, const QStringList& arguments) {
    return arguments.isEmpty() ? program : program % u' ' % arguments.join(u' ');
}

// A program named without a folder that is nowhere on the search path. On
// Unix, starting it would fork the whole application only for the child to
// find nothing to run; Windows also looks in other folders, so there the
// start itself decides.
bool isMissingFromSearchPath(const QString& program) {
#ifdef Q_OS_WIN
    Q_UNUSED(program);
    return false;
#else
    return !program.contains(u'/') && QStandardPaths::findExecutable(program).isEmpty();
#endif
}

} // namespace

QCoro::Task<ProcessResult> ProcessRunner::run(QString program, QStringList arguments,
                                              ProcessOptions options) {
    const RunUnderWay counted;
    if (isMissingFromSearchPath(program))
        throw ProcessRunError(
            QStringLiteral("Could not start %1: no such program on the search path")
                .arg(describe(program, arguments))
                .toStdString());
    // Waiting for `finished` or a start failure directly: QCoro's start()
    // would wait out its whole start timeout for a missing program.
    EndSignal ended;
    EndSignal killed;
    QProcess process;
    QTimer timer;
    QObject context;
    QObject::connect(&process, &QProcess::finished, &context, [&ended, &killed] {
        ended.settle(ProcessEnd::Finished);
        killed.settle(ProcessEnd::Finished);
    });
    QObject::connect(&process, &QProcess::errorOccurred, &context,
                     [&ended](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             ended.settle(ProcessEnd::FailedToStart);
                     });
    QObject::connect(&timer, &QTimer::timeout, &context,
                     [&ended] { ended.settle(ProcessEnd::TimedOut); });

    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(options.workingDirectory);
    process.setStandardInputFile(QProcess::nullDevice());
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    if (options.timeLimit.count() > 0)
        timer.start(options.timeLimit);
    process.start();

    const ProcessEnd end = co_await AwaitEnd{&ended};
    timer.stop();
    if (end == ProcessEnd::TimedOut) {
        process.kill();
        co_await AwaitEnd{&killed};
    }
    // Resumed inside the process's own signal: let it return before the
    // process is destroyed.
    co_await nextEventLoopTurn();

    const QString what = describe(program, arguments);
    switch (end) {
    case ProcessEnd::FailedToStart:
        throw ProcessRunError(QStringLiteral("Could not start %1: %2")
                                  .arg(what, process.errorString())
                                  .toStdString());
    case ProcessEnd::TimedOut:
        throw ProcessRunError(QStringLiteral("%1 did not finish within %2 ms and was stopped")
                                  .arg(what)
                                  .arg(options.timeLimit.count())
                                  .toStdString());
    case ProcessEnd::Finished:
        break;
    }
    if (process.exitStatus() == QProcess::CrashExit)
        throw ProcessRunError(QStringLiteral("%1 crashed").arg(what).toStdString());
    co_return ProcessResult{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                            QString::fromUtf8(process.readAllStandardError())};
}

int ProcessRunner::runsUnderWay() {
    return runCount.load();
}

} // namespace mirava
