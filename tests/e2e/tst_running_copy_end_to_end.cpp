#include "platform/running_copy.h"
#include "support/built_program.h"
#include "support/patience.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;
using namespace mirava;

namespace {

const QByteArray onboardedProfile =
    R"({"mirava_name": "Анна", "mirava_phone": "+79001234567", "mirava_birthday": "1994-10-03"})";

// What the first start writes besides the profile.
const QStringList startUpKeys{u"mirava_installation_id"_s, u"mirava_modules_schema"_s,
                              u"mirava_enabled_modules"_s, u"mirava_daily_look_id"_s};

// The built application, offline, on the offscreen platform.
std::unique_ptr<QProcess> startMirava(const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    for (const QString& name :
         {u"MIRAVA_SERVICE_ORIGIN"_s, u"MIRAVA_ACCESS_TOKEN"_s, u"MIRAVA_CA_CERTIFICATES"_s})
        env.remove(name);
    process->setProcessEnvironment(env);
    process->start(builtProgram(u"src/app/mirava"_s), arguments);
    return process;
}

struct Ended {
    int exitCode = -1; // -1 when it crashed or did not end
    QStringList stderrLines;
};

// Waits with the event loop running, so that a copy in this process answers.
Ended waitForEnd(QProcess& process) {
    Ended ended;
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; },
                         mirava::test::patienceMs)) {
        process.kill();
        process.waitForFinished();
        return ended;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        ended.exitCode = process.exitCode();
    for (const QString& line : QString::fromUtf8(process.readAllStandardError()).split(u'\n')) {
        if (line.startsWith(u"mirava:"))
            ended.stderrLines << line;
    }
    return ended;
}

QJsonObject readSettings(const QString& dataDir) {
    QFile file(dataDir + u"/settings.json"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

bool holdsEvery(const QJsonObject& settings, const QStringList& keys) {
    return std::all_of(keys.begin(), keys.end(),
                       [&settings](const QString& key) { return settings.contains(key); });
}

} // namespace

// Starts of the application on one data folder: the first runs, later ones
// hand over to it and end.
class TestRunningCopyEndToEnd : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;

    QString dataDir() const { return m_work.filePath(u"data"_s); }

private slots:
    void init() {
        QDir(dataDir()).removeRecursively();
        QVERIFY(QDir().mkpath(dataDir()));
        QFile file(dataDir() + u"/settings.json"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(onboardedProfile);
    }

    // This process holds the folder as the first copy would: the start asks
    // it forward and ends with 0, touching nothing.
    void laterStartAsksTheRunningCopyForward() {
        const QByteArray before = [this] {
            QFile file(dataDir() + u"/settings.json"_s);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        RunningCopy first(dataDir());
        QVERIFY(first.claim());
        QSignalSpy forward(&first, &RunningCopy::comeForwardRequested);

        const auto later = startMirava({u"--data-dir"_s, dataDir()});
        const Ended ended = waitForEnd(*later);
        QCOMPARE(ended.exitCode, 0);
        QCOMPARE(ended.stderrLines, QStringList());
        QCOMPARE(forward.count(), 1);
        QFile file(dataDir() + u"/settings.json"_s);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    // Two real processes: the second ends with 0 while the first runs on,
    // and the settings hold every write of the first. Killed, the first
    // leaves a lock that does not stop the next start.
    void twoProcessesOnOneFolder() {
        const auto first = startMirava({u"--data-dir"_s, dataDir()});
        QTRY_VERIFY_WITH_TIMEOUT(holdsEvery(readSettings(dataDir()), startUpKeys),
                                 mirava::test::patienceMs);
        const QJsonObject written = readSettings(dataDir());

        const auto second = startMirava({u"--data-dir"_s, dataDir()});
        const Ended ended = waitForEnd(*second);
        QCOMPARE(ended.exitCode, 0);
        QCOMPARE(ended.stderrLines, QStringList());
        QCOMPARE(first->state(), QProcess::Running);
        QCOMPARE(readSettings(dataDir()), written);

        first->kill();
        QVERIFY(first->waitForFinished(mirava::test::patienceMs));
        QVERIFY(QFile::exists(RunningCopy::lockFilePath(dataDir())));

        const QString shot = m_work.filePath(u"shot.png"_s);
        const auto next = startMirava(
            {u"--data-dir"_s, dataDir(), u"--screenshot"_s, shot, u"--size"_s, u"480x900"_s});
        const Ended nextEnded = waitForEnd(*next);
        QCOMPARE(nextEnded.exitCode, 0);
        QCOMPARE(nextEnded.stderrLines, QStringList());
        QVERIFY(QFile::exists(shot));
        QCOMPARE(readSettings(dataDir()).value(u"mirava_installation_id"_s),
                 written.value(u"mirava_installation_id"_s));
    }
};

QTEST_GUILESS_MAIN(TestRunningCopyEndToEnd)
#include "tst_running_copy_end_to_end.moc"
