#include "net/reply_finished.h"
#include "support/patience.h"
#include "support/wait_for_task.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <memory>

using namespace mirava;

namespace {

// Awaits the reply's end, then counts the resumption; the frame ends with it.
QCoro::Task<> awaitEnd(QNetworkReply* reply, std::shared_ptr<int> resumptions) {
    ReplyFinished finished(reply);
    co_await finished;
    ++*resumptions;
}

} // namespace

class TestReplyFinished : public QObject {
    Q_OBJECT
private slots:
    // Qt can emit finished() again for a reply aborted with an error already
    // queued. The coroutine that awaited the first one has ended by then and
    // must not be resumed (under the address sanitizer, resuming its freed
    // frame fails the test).
    void resumesOnceFromTheFirstFinished() {
        QNetworkAccessManager manager;
        std::unique_ptr<QNetworkReply> reply(
            manager.get(QNetworkRequest(QUrl(QStringLiteral("data:,mirava")))));
        auto resumptions = std::make_shared<int>(0);

        waitForTask(awaitEnd(reply.get(), resumptions));
        QCOMPARE(*resumptions, 1);

        emit reply->finished();
        reply->abort();
        QCoreApplication::processEvents();
        QCOMPARE(*resumptions, 1);
    }

    void aFinishedReplyIsNotWaitedFor() {
        QNetworkAccessManager manager;
        std::unique_ptr<QNetworkReply> reply(
            manager.get(QNetworkRequest(QUrl(QStringLiteral("data:,mirava")))));
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), mirava::test::patienceMs);
        auto resumptions = std::make_shared<int>(0);

        waitForTask(awaitEnd(reply.get(), resumptions));

        QCOMPARE(*resumptions, 1);
    }
};

QTEST_GUILESS_MAIN(TestReplyFinished)
#include "tst_reply_finished.moc"
