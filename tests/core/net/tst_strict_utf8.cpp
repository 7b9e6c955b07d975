/*
 * Checks that valid UTF-8 decodes to the expected text and that malformed bytes throw FormatError
 * instead of being replaced. The two tables cover both sides, with the invalid rows each breaking
 * a different rule of the encoding.
 */
#include "net/request_errors.h"
#include "net/strict_utf8.h"

#include <QTest>

using namespace mirava;
using namespace Qt::StringLiterals;

class TestStrictUtf8 : public QObject {
    Q_OBJECT
private slots:
    void decodesValidText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("ascii") << QByteArrayLiteral("{\"a\":1}") << u"{\"a\":1}"_s;
        QTest::newRow("cyrillic") << QByteArrayLiteral("\xd0\x9e\xd0\xb2\xd0\xb5\xd0\xbd")
                                  << u"Овен"_s;
        // U+1F319 lies beyond the 16-bit range, so QString holds it as a surrogate pair.
        QTest::newRow("four-byte sequence")
            << QByteArrayLiteral("\xf0\x9f\x8c\x99") << u"\U0001F319"_s;
    }
    void decodesValidText() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QCOMPARE(decodeUtf8Strictly(bytes), expected);
    }

    void rejectsInvalidText_data() {
        QTest::addColumn<QByteArray>("bytes");
        // 0xE9 opens a three-byte sequence in UTF-8, but nothing follows it.
        QTest::newRow("latin-1 byte") << QByteArrayLiteral("caf\xe9");
        // The letter after the escape must not be a hex digit, or the compiler would read it as
        // part of the escape.
        QTest::newRow("lone continuation byte") << QByteArrayLiteral("a\x80z");
        QTest::newRow("cut off at the end") << QByteArrayLiteral("ok\xd0");
        // The two bytes carry the bits of 0x2F, a slash, which must be written in one byte.
        QTest::newRow("overlong slash") << QByteArrayLiteral("\xc0\xaf");
        // These bytes spell U+D800, a surrogate half, which UTF-8 may not encode.
        QTest::newRow("encoded surrogate") << QByteArrayLiteral("\xed\xa0\x80");
        // These bytes spell U+110000, one past the last code point.
        QTest::newRow("beyond U+10FFFF") << QByteArrayLiteral("\xf4\x90\x80\x80");
    }
    void rejectsInvalidText() {
        QFETCH(QByteArray, bytes);
        QVERIFY_THROWS_EXCEPTION(FormatError, decodeUtf8Strictly(bytes));
    }
};

QTEST_GUILESS_MAIN(TestStrictUtf8)
#include "tst_strict_utf8.moc"
