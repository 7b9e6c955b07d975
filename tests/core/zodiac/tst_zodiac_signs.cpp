/*
 * Checks the sign table and its two lookups by id, one giving an index and one the sign itself,
 * and that an id not in the table gives no value.
 */
#include "zodiac/zodiac_signs.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mirava;

class TestZodiacSigns : public QObject {
    Q_OBJECT

private slots:
    void signTable() {
        const QList<ZodiacSign>& signs = zodiacSigns();
        QCOMPARE(signs.size(), 12);
        QCOMPARE(signs.first().id, u"aries"_s);
        QCOMPARE(signs.last().id, u"pisces"_s);
        // Position 6 is both the default sign and libra, so reordering the table breaks these
        // lines.
        QCOMPARE(signs[6].id, QString::fromUtf16(defaultZodiacSignId));
        QCOMPARE(zodiacSignIndex(u"libra"_s), std::optional<int>(6));
        QCOMPARE(zodiacSignIndex(u"Libra"_s), std::nullopt);
        const std::optional<ZodiacSign> scorpio = zodiacSignById(u"scorpio"_s);
        QVERIFY(scorpio);
        QCOMPARE(scorpio->name, u"Скорпион"_s);
        QCOMPARE(scorpio->symbol, u"♏"_s);
        QVERIFY(!zodiacSignById(u"ophiuchus"_s));
    }
};

QTEST_GUILESS_MAIN(TestZodiacSigns)
#include "tst_zodiac_signs.moc"
