#include "async/detached.h"
#include "async/signal_within.h"
#include "support/patience.h"

#include <QTest>
#include <QThread>
#include <QTimer>
#include <optional>

using namespace mirava;
using namespace std::chrono_literals;

class Sender : public QObject {
    Q_OBJECT
signals:
    void fired();
};

namespace {

struct WaitRecord {
    std::optional<bool> came;
    int ends = 0;
};

QCoro::Task<> waitAndRecord(Sender* sender, std::chrono::milliseconds limit, WaitRecord* record) {
    record->came = co_await signalWithin(sender, &Sender::fired, limit);
    ++record->ends;
}

} // namespace

class TestSignalWithin : public QObject {
    Q_OBJECT
private slots:
    void endsWithTheSignalOrTheLimit_data() {
        QTest::addColumn<bool>("emitted");
        QTest::newRow("signal in time") << true;
        QTest::newRow("no signal") << false;
    }

    void endsWithTheSignalOrTheLimit() {
        QFETCH(bool, emitted);
        Sender sender;
        WaitRecord record;
        runDetached(waitAndRecord(&sender, emitted ? 1h : 50ms, &record));
        if (emitted)
            QTimer::singleShot(10ms, &sender, &Sender::fired);
        QTRY_VERIFY_WITH_TIMEOUT(record.came.has_value(), mirava::test::patienceMs);
        QCOMPARE(*record.came, emitted);
        QCOMPARE(record.ends, 1);
    }

    // The signal comes from a timer that expires just before the wait's own
    // limit, so both fire in one turn of the event loop: the limit ends the
    // wait while the signal's resumption is still queued. That resumption
    // must not reach the finished wait (the sanitizers report it as a use
    // after free) nor end it a second time.
    void signalAndLimitInOneTurnEndTheWaitOnce() {
        Sender sender;
        QTimer emitter;
        emitter.setSingleShot(true);
        emitter.setTimerType(Qt::PreciseTimer);
        emitter.setInterval(20ms);
        connect(&emitter, &QTimer::timeout, &sender, &Sender::fired);
        emitter.start();
        WaitRecord record;
        runDetached(waitAndRecord(&sender, 20ms, &record));
        QThread::msleep(60);

        QTRY_VERIFY_WITH_TIMEOUT(record.came.has_value(), mirava::test::patienceMs);
        QTest::qWait(50);
        QCOMPARE(record.ends, 1);
    }

    void senderDeletedDuringTheWaitEndsItByTheLimit() {
        auto sender = std::make_unique<Sender>();
        WaitRecord record;
        runDetached(waitAndRecord(sender.get(), 50ms, &record));
        sender.reset();
        QTRY_VERIFY_WITH_TIMEOUT(record.came.has_value(), mirava::test::patienceMs);
        QCOMPARE(*record.came, false);
    }
};

QTEST_GUILESS_MAIN(TestSignalWithin)
#include "tst_signal_within.moc"
