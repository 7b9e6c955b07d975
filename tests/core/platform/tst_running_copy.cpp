#include "platform/running_copy.h"
#include "support/patience.h"
#include "support/wait_for_task.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace mirava;

// Two copies in one process stand for two processes: the lock file holds
// this process's id, which is alive, so the second copy finds it held.
class TestRunningCopy : public QObject {
    Q_OBJECT
private slots:
    void laterCopyAsksTheFirstForward() {
        QTemporaryDir data;
        RunningCopy first(data.path());
        QVERIFY(first.claim());
        QVERIFY(first.listenProblem().isEmpty());
        QSignalSpy forward(&first, &RunningCopy::comeForwardRequested);

        RunningCopy later(data.path());
        QVERIFY(!later.claim());
        QCOMPARE(waitForTask(later.handOff(5s)), RunningCopy::HandOff::Forwarded);
        QCOMPARE(forward.count(), 1);
        QVERIFY(!later.owns());
        QVERIFY(first.owns());
    }

    void separateFoldersDoNotMeet() {
        QTemporaryDir one;
        QTemporaryDir other;
        RunningCopy first(one.path());
        RunningCopy second(other.path());
        QVERIFY(first.claim());
        QVERIFY(second.claim());
        QVERIFY(RunningCopy::socketName(one.path()) != RunningCopy::socketName(other.path()));
    }

    // A copy that has ended lets the next start take the folder, also one
    // that was waiting for it.
    void folderFreedByTheFirstIsClaimed() {
        QTemporaryDir data;
        auto first = std::make_unique<RunningCopy>(data.path());
        QVERIFY(first->claim());
        first.reset();
        RunningCopy next(data.path());
        QVERIFY(next.claim());
        QVERIFY(next.listenProblem().isEmpty());
    }

    void nobodyAnsweringEndsUnanswered() {
        QTemporaryDir data;
        // The folder is locked by a copy that does not listen, as if it could
        // not (a Windows pipe cannot be taken away from a listening copy).
        QLockFile held(RunningCopy::lockFilePath(data.path()));
        QVERIFY(held.tryLock(0));
        RunningCopy later(data.path());
        QCOMPARE(waitForTask(later.handOff(300ms)), RunningCopy::HandOff::Unanswered);
        QVERIFY(!later.owns());
    }

    void otherRequestsGetNoAnswer_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("another line") << QByteArray("mirava quit\n");
        QTest::newRow("long line without end") << QByteArray(200, 'x');
        QTest::newRow("request with more after it") << QByteArray("mirava come-forward now\n");
    }

    void otherRequestsGetNoAnswer() {
        QFETCH(QByteArray, request);
        QTemporaryDir data;
        RunningCopy first(data.path());
        QVERIFY(first.claim());
        QSignalSpy forward(&first, &RunningCopy::comeForwardRequested);

        QLocalSocket socket;
        socket.connectToServer(RunningCopy::socketName(data.path()));
        QVERIFY(socket.waitForConnected(mirava::test::patienceMs));
        socket.write(request);
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState,
                                  mirava::test::patienceMs);
        QCOMPARE(socket.readAll(), QByteArray());
        QCOMPARE(forward.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestRunningCopy)
#include "tst_running_copy.moc"
