#include "platform/process_runner.h"
#include "support/wait_for_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

using namespace mirava;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

#ifdef Q_OS_UNIX
namespace {

QString failureOf(QString program, QStringList arguments, ProcessOptions options = {}) {
    try {
        waitForTask(ProcessRunner::run(std::move(program), std::move(arguments), options));
    } catch (const ProcessRunError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace
#endif

// The cases start POSIX programs (sh, printf, cat, pwd, true). On Windows the
// runner is exercised by the tunnel driver's tests, whose fake sc.exe,
// amneziawg.exe and awg.exe fail, hang and crash on request.
class TestProcessRunner : public QObject {
    Q_OBJECT
private slots:
#ifndef Q_OS_UNIX
    void initTestCase() {
        QSKIP("These cases start POSIX programs");
    }
#else
    void collectsExitCodeAndBothStreams_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("standardOutput");
        QTest::addColumn<QString>("standardError");
        QTest::newRow("both streams and an exit code")
            << u"sh"_s << QStringList{u"-c"_s, u"printf out; printf err >&2; exit 3"_s} << 3
            << u"out"_s << u"err"_s;
        // Arguments reach the program as they are: no shell reads them.
        QTest::newRow("arguments taken literally")
            << u"printf"_s << QStringList{u"%s|%s"_s, u"$HOME; echo *"_s, u"a b"_s} << 0
            << u"$HOME; echo *|a b"_s << QString();
        QTest::newRow("UTF-8 output")
            << u"printf"_s << QStringList{u"Привет, мир"_s} << 0 << u"Привет, мир"_s << QString();
        // Standard input is empty, so a program reading it ends at once.
        QTest::newRow("no standard input")
            << u"cat"_s << QStringList() << 0 << QString() << QString();
    }
    void collectsExitCodeAndBothStreams() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        const ProcessResult result = waitForTask(ProcessRunner::run(program, arguments));
        QTEST(result.exitCode, "exitCode");
        QTEST(result.standardOutput, "standardOutput");
        QTEST(result.standardError, "standardError");
    }

    void runsInTheGivenWorkingDirectory() {
        QTemporaryDir dir;
        ProcessOptions options;
        options.workingDirectory = dir.path();
        const ProcessResult result = waitForTask(ProcessRunner::run(u"pwd"_s, {}, options));
        QCOMPARE(QDir(result.standardOutput.trimmed()).canonicalPath(),
                 QDir(dir.path()).canonicalPath());
    }

    void failsClearlyWhenTheProgramCannotStart_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("workingDirectory");
        QTest::newRow("missing program") << u"mirava-no-such-program"_s << QString();
        QTest::newRow("missing program by its path")
            << u"/nonexistent/folder/mirava-no-such-program"_s << QString();
        QTest::newRow("missing working directory") << u"true"_s << u"/nonexistent/folder"_s;
    }
    void failsClearlyWhenTheProgramCannotStart() {
        QFETCH(QString, program);
        QFETCH(QString, workingDirectory);
        ProcessOptions options;
        options.workingDirectory = workingDirectory;
        const QString failure = failureOf(program, {u"--flag"_s}, options);
        QVERIFY2(failure.startsWith(u"Could not start "_s + program + u" --flag: "_s),
                 qPrintable(failure));
    }

    void crashIsAFailure() {
        const QString failure = failureOf(u"sh"_s, {u"-c"_s, u"kill -SEGV $$"_s});
        QVERIFY2(failure.endsWith(u" crashed"_s), qPrintable(failure));
    }

    // The program records its process id, then outlives its limit; once the
    // run has failed that process must be gone.
    void timeLimitKillsTheProgram() {
        QTemporaryDir dir;
        const QString pidFile = dir.filePath(u"pid"_s);
        ProcessOptions options;
        options.timeLimit = 300ms;
        const QString failure =
            failureOf(u"sh"_s, {u"-c"_s, u"echo $$ > \"$0\"; exec sleep 30"_s, pidFile}, options);
        QVERIFY2(failure.contains(u"did not finish within 300 ms and was stopped"_s),
                 qPrintable(failure));
        QFile file(pidFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const pid_t pid = file.readAll().trimmed().toInt();
        QVERIFY(pid > 0);
        QCOMPARE(::kill(pid, 0), -1);
    }
#endif
};

QTEST_GUILESS_MAIN(TestProcessRunner)
#include "tst_process_runner.moc"
