/*
 * Checks zodiacFor(month, day) in two ways. The data function fills a table of dates on both sides
 * of every sign change, plus impossible dates; Qt Test calls it before signOfTheDay and runs that
 * test once for each row, fetching the columns by name. The last test walks a whole year and
 * counts the changes of sign between neighbouring days, which covers the days between the chosen
 * rows.
 */
#include "zodiac/zodiac_for.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mirava;

class TestZodiacFor : public QObject {
    Q_OBJECT
private slots:
    void signOfTheDay_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("sign");
        struct Boundary {
            int month;
            int lastDay; // the last day of the sign ending this month
            const char16_t* before;
            const char16_t* after;
        };
        const Boundary boundaries[] = {
            {3, 20, u"pisces", u"aries"},         {4, 19, u"aries", u"taurus"},
            {5, 20, u"taurus", u"gemini"},        {6, 20, u"gemini", u"cancer"},
            {7, 22, u"cancer", u"leo"},           {8, 22, u"leo", u"virgo"},
            {9, 22, u"virgo", u"libra"},          {10, 22, u"libra", u"scorpio"},
            {11, 21, u"scorpio", u"sagittarius"}, {12, 21, u"sagittarius", u"capricorn"},
            {1, 19, u"capricorn", u"aquarius"},   {2, 18, u"aquarius", u"pisces"},
        };
        // Each entry gives two rows: {3, 20} becomes 20/3 pisces and 21/3 aries. The day after
        // stays within the month, as no lastDay exceeds 22.
        for (const Boundary& b : boundaries) {
            const QString before = QString::fromUtf16(b.before);
            const QString after = QString::fromUtf16(b.after);
            QTest::addRow("%d/%d %s", b.lastDay, b.month, qPrintable(before))
                << b.month << b.lastDay << before;
            QTest::addRow("%d/%d %s", b.lastDay + 1, b.month, qPrintable(after))
                << b.month << b.lastDay + 1 << after;
        }
        QTest::newRow("29 February") << 2 << 29 << u"pisces"_s;
        QTest::newRow("1 January") << 1 << 1 << u"capricorn"_s;
        QTest::newRow("31 December") << 12 << 31 << u"capricorn"_s;
        QTest::newRow("1 March") << 3 << 1 << u"pisces"_s;
        // Impossible dates are expected to give pisces. Day 0 of January and day 32 of December
        // show it best, because their neighbours in the month give capricorn.
        QTest::newRow("month 0") << 0 << 10 << u"pisces"_s;
        QTest::newRow("month 13") << 13 << 10 << u"pisces"_s;
        QTest::newRow("negative month") << -4 << 10 << u"pisces"_s;
        QTest::newRow("day 0 of January") << 1 << 0 << u"pisces"_s;
        QTest::newRow("day 32 of December") << 12 << 32 << u"pisces"_s;
        QTest::newRow("negative day") << 7 << -1 << u"pisces"_s;
    }

    void signOfTheDay() {
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QString, sign);
        QCOMPARE(zodiacFor(month, day), sign);
    }

    // Every real day of a leap year lands in exactly the sign whose range
    // holds it: the ranges leave no day out and send none to two signs.
    void everyDayOfTheYearHasOneSign() {
        QStringList seen;
        // Starting from 31 December makes 1 January no change. Capricorn is therefore not in seen
        // until 22 December, when it returns as the twelfth change.
        QString previous = zodiacFor(12, 31);
        int changes = 0;
        for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(1)) {
            const QString sign = zodiacFor(d.month(), d.day());
            if (sign != previous) {
                ++changes;
                QVERIFY2(!seen.contains(sign), qPrintable(d.toString(Qt::ISODate)));
                seen.append(sign);
                previous = sign;
            }
        }
        QCOMPARE(changes, 12);
    }
};

QTEST_GUILESS_MAIN(TestZodiacFor)
#include "tst_zodiac_for.moc"
