/*
 * Runs a helper program through ProcessRunner::run and checks what comes back: a result with the
 * exit code and both output streams, or a ProcessRunError when the program cannot start, crashes
 * or exceeds its time limit. The helper's first argument picks its behaviour. Tests of success
 * wait for the result directly, while tests of failure go through failureOf, which turns the
 * exception into its message. The time limit test also asks the system whether the stopped process
 * is gone.
 */
#include "platform/process_runner.h"
#include "support/built_program.h"
#include "support/wait_for_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#endif

using namespace mirava;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The child program of every case: it prints, exits, crashes or hangs on
// request, the same on Linux and Windows.
QString probe() {
    return builtProgram(u"tests/helpers/process_probe/process_probe"_s);
}

// Gives an empty string when the run succeeds, so a failure that does not happen fails the
// caller's check of the text. Exceptions of other types pass through.
QString failureOf(QString program, QStringList arguments, ProcessOptions options = {}) {
    try {
        waitForTask(ProcessRunner::run(std::move(program), std::move(arguments), options));
    } catch (const ProcessRunError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

bool processIsRunning(qint64 pid) {
#ifdef Q_OS_WIN
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return false;
    DWORD exitCode = 0;
    // An ended process can still be opened while some handle to it remains, so opening it proves
    // nothing and the exit code has to decide.
    const bool running = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
    CloseHandle(process);
    return running;
#else
    // Signal 0 is not delivered; it only tests whether the process exists. An ended child that
    // nobody has waited for still counts as existing, so the runner must have collected it by
    // then.
    return ::kill(static_cast<pid_t>(pid), 0) == 0;
#endif
}

QString missingFolder() {
#ifdef Q_OS_WIN
    return u"C:/nonexistent/folder"_s;
#else
    return u"/nonexistent/folder"_s;
#endif
}

} // namespace

class TestProcessRunner : public QObject {
    Q_OBJECT
private slots:
    // In its "arguments" mode the helper prints the arguments joined by "|". The empty last
    // argument therefore shows as a bar at the end of the expected text, and losing it would lose
    // the bar.
    void collectsExitCodeAndBothStreams_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("standardOutput");
        QTest::addColumn<QString>("standardError");
        // Exit code 3 must come back as an ordinary result: a non-zero code is not a
        // ProcessRunError.
        QTest::newRow("both streams and an exit code")
            << QStringList{u"streams"_s, u"out"_s, u"err"_s, u"3"_s} << 3 << u"out"_s << u"err"_s;
        // Arguments reach the program as they are: no shell reads them, and
        // on Windows the command line is quoted so that the program's own
        // parsing gives them back unchanged.
        QTest::newRow("arguments taken literally")
            << QStringList{u"arguments"_s,           u"$HOME; echo *"_s, u"a b"_s,
                           u"%PATH% & ver | more"_s, u"say \"hi\""_s,    u"C:\\trailing\\"_s,
                           u"back\\\"slash"_s,       QString()}
            << 0
            << u"$HOME; echo *|a b|%PATH% & ver | more|say \"hi\"|C:\\trailing\\|back\\\"slash|"_s
            << QString();
        QTest::newRow("UTF-8 in arguments and output")
            << QStringList{u"arguments"_s, u"Привет, мир"_s} << 0 << u"Привет, мир"_s << QString();
        // Standard input is empty, so a program reading it ends at once.
        QTest::newRow("no standard input")
            << QStringList{u"read-input"_s} << 0 << QString() << QString();
    }
    void collectsExitCodeAndBothStreams() {
        QFETCH(QStringList, arguments);
        const ProcessResult result = waitForTask(ProcessRunner::run(probe(), arguments));
        QTEST(result.exitCode, "exitCode");
        QTEST(result.standardOutput, "standardOutput");
        QTEST(result.standardError, "standardError");
    }

    void runsInTheGivenWorkingDirectory() {
        // The Cyrillic letters and the space would expose a path that is wrongly encoded or split.
        QTemporaryDir dir(QDir::tempPath() + u"/папка с пробелом-XXXXXX"_s);
        QVERIFY(dir.isValid());
        ProcessOptions options;
        options.workingDirectory = dir.path();
        const ProcessResult result =
            waitForTask(ProcessRunner::run(probe(), {u"working-directory"_s}, options));
        // The temporary folder may be reached through a link while the helper prints the resolved
        // path, so both sides are made canonical before they are compared.
        QCOMPARE(QDir(QDir::fromNativeSeparators(result.standardOutput)).canonicalPath(),
                 QDir(dir.path()).canonicalPath());
    }

    void failsClearlyWhenTheProgramCannotStart_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("workingDirectory");
        QTest::newRow("missing program") << u"mirava-no-such-program"_s << QString();
        QTest::newRow("missing program by its path")
            << missingFolder() + u"/mirava-no-such-program"_s << QString();
        // The program exists here, so only the folder can cause the failure, yet the message still
        // has to name the program.
        QTest::newRow("missing working directory") << probe() << missingFolder();
    }
    void failsClearlyWhenTheProgramCannotStart() {
        QFETCH(QString, program);
        QFETCH(QString, workingDirectory);
        ProcessOptions options;
        options.workingDirectory = workingDirectory;
        // The flag shows that the message quotes the arguments too, as in "Could not start
        // mirava-no-such-program --flag: ". The reason after the colon is left unchecked.
        const QString failure = failureOf(program, {u"--flag"_s}, options);
        QVERIFY2(failure.startsWith(u"Could not start "_s + program + u" --flag: "_s),
                 qPrintable(failure));
    }

    void crashIsAFailure() {
        const QString failure = failureOf(probe(), {u"crash"_s});
        QVERIFY2(failure.endsWith(u" crashed"_s), qPrintable(failure));
    }

    // The program records its process id, then outlives its limit; once the
    // run has failed that process must be gone.
    void timeLimitKillsTheProgram() {
        QTemporaryDir dir;
        const QString pidFile = dir.filePath(u"pid"_s);
        ProcessOptions options;
        // The helper must start and write its id within this time, or there is no id to check
        // below.
        options.timeLimit = 1500ms;
        const QString failure = failureOf(probe(), {u"sleep"_s, pidFile}, options);
        QVERIFY2(failure.contains(u"did not finish within 1500 ms and was stopped"_s),
                 qPrintable(failure));
        QFile file(pidFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const qint64 pid = file.readAll().trimmed().toLongLong();
        // toLongLong gives 0 for empty or malformed text. On Unix, kill with id 0 would address
        // the test's own process group, so such an id must not reach processIsRunning.
        QVERIFY(pid > 0);
        QVERIFY(!processIsRunning(pid));
    }
};

QTEST_GUILESS_MAIN(TestProcessRunner)
#include "tst_process_runner.moc"
