/*
 * Compares percent-encoded path segments and query strings with exact expected texts, then reads a
 * built query back with QUrlQuery to show that the values survive the round trip.
 */
#include "net/url_encoding.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

using namespace mirava;
using namespace Qt::StringLiterals;

class TestUrlEncoding : public QObject {
    Q_OBJECT
private slots:
    void pathSegmentEscapesAllButUnreserved_data() {
        QTest::addColumn<QString>("segment");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain id") << u"libra"_s << u"libra"_s;
        QTest::newRow("unreserved marks") << u"a-b.c_d~e"_s << u"a-b.c_d~e"_s;
        // Dots are unreserved and stay, but the slashes are escaped, so the text remains a single
        // segment.
        QTest::newRow("slash and dots") << u"../x/y"_s << u"..%2Fx%2Fy"_s;
        QTest::newRow("query and fragment") << u"a?b#c"_s << u"a%3Fb%23c"_s;
        // A space becomes %20 rather than a plus, and a real plus becomes %2B, since form decoders
        // read a bare plus as a space.
        QTest::newRow("space and plus") << u"a b+c"_s << u"a%20b%2Bc"_s;
        QTest::newRow("percent") << u"100%"_s << u"100%25"_s;
        // Escaping works on UTF-8 bytes: each of these letters takes two bytes and so two escapes.
        QTest::newRow("cyrillic") << u"Овен"_s << u"%D0%9E%D0%B2%D0%B5%D0%BD"_s;
    }
    void pathSegmentEscapesAllButUnreserved() {
        QFETCH(QString, segment);
        QFETCH(QString, expected);
        QCOMPARE(pathSegment(segment), expected);
    }

    // The pairs aren't in alphabetical order, so sorting them would fail the comparison. The "&"
    // and "=" inside the note must be escaped, or the value would split into further pairs.
    void queryKeepsOrderAndEscapes() {
        const QString query = queryString({{u"phone"_s, u"+7 999 000-00-00"_s},
                                           {u"device_type"_s, u"windows"_s},
                                           {u"note"_s, u"a&b=c"_s}});
        QCOMPARE(query, u"phone=%2B7%20999%20000-00-00&device_type=windows&note=a%26b%3Dc"_s);
        // A standard query reader gets the values back unchanged.
        const QUrlQuery parsed(query);
        QCOMPARE(parsed.queryItemValue(u"phone"_s, QUrl::FullyDecoded), u"+7 999 000-00-00"_s);
        QCOMPARE(parsed.queryItemValue(u"note"_s, QUrl::FullyDecoded), u"a&b=c"_s);
    }

    // No pairs give an empty text, without a stray "?" or "&".
    void emptyQueryIsEmpty() { QCOMPARE(queryString({}), QString()); }
};

QTEST_GUILESS_MAIN(TestUrlEncoding)
#include "tst_url_encoding.moc"
