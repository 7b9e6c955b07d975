/*
 * Feeds byte streams to HttpRequestParser under small limits and compares the list of outcomes
 * with the expected one. Every stream is run whole, byte by byte and in threes, so a result that
 * depends on where the input was cut fails.
 */
#include "http_request_parser.h"

#include <QTest>

using namespace mirava;

namespace {

constexpr HttpRequestParser::Limits limits{64, 128, 1024};

// A GET head of exactly `size` bytes, its closing blank line included.
QByteArray headOfSize(qsizetype size) {
    // The fixed parts take 19 and 4 bytes, so a 64-byte head gets 41 filler letters, and a size
    // below 23 can't be met.
    const QByteArray start = QByteArrayLiteral("GET / HTTP/1.1\r\nX: ");
    const QByteArray end = QByteArrayLiteral("\r\n\r\n");
    return start + QByteArray(size - start.size() - end.size(), 'a') + end;
}

// What the parser makes of `stream` fed `pieceSize` bytes at a time: the
// status of each error, 0 for each request.
QList<int> outcomesOf(const QByteArray& stream, qsizetype pieceSize) {
    HttpRequestParser parser(limits);
    QList<int> outcomes;
    for (qsizetype at = 0; at < stream.size(); at += pieceSize) {
        parser.feed(stream.mid(at, pieceSize));
        // One piece may complete more than one request, so the parser is drained before the next
        // piece is fed.
        for (auto result = parser.next(); result != HttpRequestParser::Result::NeedMore;
             result = parser.next()) {
            outcomes.append(result == HttpRequestParser::Result::Request ? 0
                                                                         : parser.error().status);
            parser.takeRequest();
        }
    }
    return outcomes;
}

} // namespace

class TestHttpRequestParser : public QObject {
    Q_OBJECT
private slots:
    void readsAlikeWholeOrInPieces_data() {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QList<int>>("outcomes");
        QTest::newRow("head exactly at the cap") << headOfSize(64) << QList<int>{0};
        QTest::newRow("head ending one byte past the cap") << headOfSize(65) << QList<int>{431};
        QTest::newRow("head ending three bytes past the cap") << headOfSize(67) << QList<int>{431};
        QTest::newRow("no end over the cap") << QByteArray(65, 'a') << QList<int>{431};
        // The stream is 68 bytes long but still passes a cap of 64: blank lines ahead of the head
        // don't count towards it.
        QTest::newRow("blank lines before a head at the cap")
            << QByteArrayLiteral("\r\n\r\n") + headOfSize(64) << QList<int>{0};
        QTest::newRow("pipelined after a body over its cap")
            << QByteArrayLiteral("POST / HTTP/1.1\r\nContent-Length: 200\r\n\r\n") +
                   QByteArray(200, 'b') + headOfSize(40)
            << QList<int>{413, 0};
    }
    void readsAlikeWholeOrInPieces() {
        QFETCH(QByteArray, stream);
        QFETCH(QList<int>, outcomes);
        // In threes the input grows from 63 to 66 bytes, so the 64-byte cap falls inside a piece.
        for (const qsizetype pieceSize : {stream.size(), qsizetype(1), qsizetype(3)}) {
            QCOMPARE(outcomesOf(stream, pieceSize), outcomes);
        }
    }
};

QTEST_GUILESS_MAIN(TestHttpRequestParser)
#include "tst_http_request_parser.moc"
