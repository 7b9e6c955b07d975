/*
 * Checks the cycle arithmetic and its Russian texts against hand-worked values. A CycleSettings is
 * built from a first day and two lengths, snapshot() turns a calendar date into cycle day, phase
 * and days left, and nextPeriodText() puts that snapshot into words. Tables give the dates mainly
 * as day offsets from one fixed start, so the expected numbers are plain remainders. The
 * daylight-saving tests depend on main(), which sets the zone of the process before a local time
 * is asked for.
 */
#include "cycle/cycle_settings.h"
#include "cycle/cycle_texts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTest>
#include <ctime>

using namespace mirava;

// Lets CyclePhase be a column type of the test tables. The macro specialises a Qt template, so it
// stands at global scope and names the type in full.
Q_DECLARE_METATYPE(mirava::CyclePhase)

namespace {

// Cycle day 1 for the offset-based tests: offset 0 is this day, offset -1 the last day of the
// cycle before.
const QDate start(2026, 7, 15);

QChar phaseLetter(CyclePhase phase) {
    // There is no default branch, so a compiler that checks enum switches can point at a phase
    // added later.
    switch (phase) {
    case CyclePhase::menstruation:
        return u'M';
    case CyclePhase::follicular:
        return u'f';
    case CyclePhase::fertile:
        return u'F';
    case CyclePhase::ovulation:
        return u'O';
    case CyclePhase::luteal:
        return u'L';
    }
    // Reached only by a value outside the enumerators. No expected string contains '?', so such a
    // value fails the comparison.
    return u'?';
}

// Days between local midnights divided by 24 hours, truncated: the count a
// clock-time division gives, which a daylight-saving day shifts.
qint64 clockDays(QDate from, QDate to) {
    return from.startOfDay().msecsTo(to.startOfDay()) / (24LL * 3600 * 1000);
}

} // namespace

// QtTest runs the private slots by name and calls a test once for each row of the slot named like
// it plus _data, so the two names have to change together.
class TestCycleModel : public QObject {
    Q_OBJECT
private slots:
    void snapshotAroundTheStart_data() {
        QTest::addColumn<int>("cycleLength");
        QTest::addColumn<int>("periodLength");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("cycleDay");
        QTest::addColumn<CyclePhase>("phase");
        QTest::addColumn<int>("daysUntilPeriod");
        QTest::addColumn<QString>("nextPeriod");

        const auto m = CyclePhase::menstruation;
        const auto l = CyclePhase::luteal;
        // On the stored first day itself the count runs to the next cycle and gives 28. On the
        // other first days in the table (offsets 28, 280 and -28) it is 0 and the text says the
        // period is expected today.
        QTest::newRow("start today")
            << 28 << 5 << 0 << 1 << m << 28 << u"До следующей менструации 28 дней"_qs;
        QTest::newRow("next day") << 28 << 5 << 1 << 2 << m << 27
                                  << u"До следующей менструации 27 дней"_qs;
        QTest::newRow("27 days after")
            << 28 << 5 << 27 << 28 << l << 1 << u"Менструация ожидается завтра"_qs;
        QTest::newRow("28 days after")
            << 28 << 5 << 28 << 1 << m << 0 << u"Менструация ожидается сегодня"_qs;
        // 29 mod 28 = 1, so this is day 2 of the second cycle with 28 - 1 = 27 days left.
        QTest::newRow("29 days after")
            << 28 << 5 << 29 << 2 << m << 27 << u"До следующей менструации 27 дней"_qs;
        QTest::newRow("ten cycles on")
            << 28 << 5 << 280 << 1 << m << 0 << u"Менструация ожидается сегодня"_qs;
        // 10007 = 333 × 30 + 17, hence day 18 and 30 - 17 = 13 days left.
        QTest::newRow("long after")
            << 30 << 4 << 10007 << 18 << l << 13 << u"До следующей менструации 13 дней"_qs;
        // Dates before the start need a non-negative remainder: -1 has to become 27, which is day
        // 28. The % operator of C++ alone would leave -1 and give day 0.
        QTest::newRow("start one day later")
            << 28 << 5 << -1 << 28 << l << 1 << u"Менструация ожидается завтра"_qs;
        QTest::newRow("start one day later, L 45")
            << 45 << 2 << -1 << 45 << l << 1 << u"Менструация ожидается завтра"_qs;
        QTest::newRow("one cycle before start")
            << 28 << 5 << -28 << 1 << m << 0 << u"Менструация ожидается сегодня"_qs;
        QTest::newRow("29 days before start")
            << 28 << 5 << -29 << 28 << l << 1 << u"Менструация ожидается завтра"_qs;
        QTest::newRow("3 days before start")
            << 28 << 5 << -3 << 26 << l << 3 << u"До следующей менструации 3 дня"_qs;
        // -1000 + 48 × 21 = 8, so this is day 9, still one of the ten period days, with 21 - 8 =
        // 13 days left.
        QTest::newRow("far before start")
            << 21 << 10 << -1000 << 9 << m << 13 << u"До следующей менструации 13 дней"_qs;
    }
    void snapshotAroundTheStart() {
        QFETCH(int, cycleLength);
        QFETCH(int, periodLength);
        QFETCH(int, offset);
        QFETCH(int, cycleDay);
        QFETCH(CyclePhase, phase);
        QFETCH(int, daysUntilPeriod);
        QFETCH(QString, nextPeriod);

        const CycleSettings settings(start, cycleLength, periodLength);
        const CycleSnapshot snap = settings.snapshot(start.addDays(offset));
        QCOMPARE(snap.cycleDay, cycleDay);
        QCOMPARE(snap.phase, phase);
        QCOMPARE(snap.daysUntilPeriod, daysUntilPeriod);
        QCOMPARE(nextPeriodText(snap), nextPeriod);
        // phaseOn() is a second way to the phase and has to agree with the snapshot of the same
        // date.
        QCOMPARE(settings.phaseOn(start.addDays(offset)), phase);
    }

    // One letter per cycle day: M menstruation, f follicular, F fertile,
    // O ovulation, L luteal.
    void phasesOfACycle_data() {
        QTest::addColumn<int>("cycleLength");
        QTest::addColumn<int>("periodLength");
        QTest::addColumn<int>("ovulationDay");
        QTest::addColumn<int>("fertileStart");
        QTest::addColumn<QString>("phases");

        // The rows fit ovulation day = max(L - 14, P + 2) and fertile start = max(ovulation day -
        // 5, P + 1), with L the cycle and P the period length. Here that is 28 - 14 = 14 and 14 -
        // 5 = 9.
        QTest::newRow("defaults") << 28 << 5 << 14 << 9 << u"MMMMMfffFFFFFOLLLLLLLLLLLLLL"_qs;
        // 21 - 14 = 7 would fall inside the ten period days, so ovulation moves to day 12, one
        // fertile day (11) stays before it and the luteal part shrinks to 9 days.
        QTest::newRow("L 21 P 10") << 21 << 10 << 12 << 11 << u"MMMMMMMMMMFOLLLLLLLLL"_qs;
        QTest::newRow("L 45 P 2") << 45 << 2 << 31 << 26
                                  << u"MMfffffffffffffffffffffffFFFFFOLLLLLLLLLLLLLL"_qs;
        // Ovulation is on day 7, and 7 - 5 = 2 is still a period day, so the fertile days begin on
        // day 3 and are four instead of five.
        QTest::newRow("L 21 P 2") << 21 << 2 << 7 << 3 << u"MMFFFFOLLLLLLLLLLLLLL"_qs;
        QTest::newRow("L 21 P 6") << 21 << 6 << 8 << 7 << u"MMMMMMFOLLLLLLLLLLLLL"_qs;
        QTest::newRow("L 45 P 10")
            << 45 << 10 << 31 << 26 << u"MMMMMMMMMMfffffffffffffffFFFFFOLLLLLLLLLLLLLL"_qs;
    }
    void phasesOfACycle() {
        QFETCH(int, cycleLength);
        QFETCH(int, periodLength);
        QFETCH(int, ovulationDay);
        QFETCH(int, fertileStart);
        QFETCH(QString, phases);

        const CycleSettings settings(start, cycleLength, periodLength);
        QCOMPARE(settings.ovulationDay(), ovulationDay);
        QCOMPARE(settings.fertileStart(), fertileStart);
        QString seen;
        // Two whole cycles, the second counted from a later first day.
        for (int offset = 0; offset < 2 * cycleLength; ++offset) {
            const CycleSnapshot snap = settings.snapshot(start.addDays(offset));
            // In a 28-day cycle offset 28 gives 28 % 28 + 1 = 1. QCOMPARE returns from the test
            // function on a mismatch, so the loop stops at the first wrong day.
            QCOMPARE(snap.cycleDay, offset % cycleLength + 1);
            seen += phaseLetter(snap.phase);
        }
        QCOMPARE(seen, phases + phases);
    }

    void lengthsAreClampedIntoTheOfferedRanges_data() {
        QTest::addColumn<int>("cycleLength");
        QTest::addColumn<int>("periodLength");
        QTest::addColumn<int>("keptCycle");
        QTest::addColumn<int>("keptPeriod");

        QTest::newRow("in range") << 30 << 7 << 30 << 7;
        // Lengths below the range rise to 21 and 2, those above it drop to 45 and 10. Such input
        // is not treated as an error.
        QTest::newRow("zero") << 0 << 0 << 21 << 2;
        QTest::newRow("negative") << -5 << -1 << 21 << 2;
        QTest::newRow("too long") << 400 << 30 << 45 << 10;
    }
    void lengthsAreClampedIntoTheOfferedRanges() {
        QFETCH(int, cycleLength);
        QFETCH(int, periodLength);
        QFETCH(int, keptCycle);
        QFETCH(int, keptPeriod);
        const CycleSettings settings(start, cycleLength, periodLength);
        QCOMPARE(settings.cycleLength(), keptCycle);
        QCOMPARE(settings.periodLength(), keptPeriod);
        // The day before the start is the last of a cycle, so its number shows the length really
        // used in the arithmetic: 21 for an input of 0. An unclamped 0 would mean a remainder by
        // zero.
        QVERIFY(settings.snapshot(start.addDays(-1)).cycleDay == keptCycle);
    }

    // Europe/Berlin moves its clocks on 29 March and 25 October 2026.
    void daylightSavingDaysShiftNothing_data() {
        QTest::addColumn<QDate>("startDate");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("cycleDay");
        QTest::addColumn<int>("daysUntilPeriod");

        QTest::newRow("spring, over the change")
            << QDate(2026, 3, 20) << QDate(2026, 4, 16) << 28 << 1;
        QTest::newRow("spring, the day after")
            << QDate(2026, 3, 28) << QDate(2026, 3, 30) << 3 << 26;
        // The dates are 25 calendar days apart although one of them has 25 hours: day 26, with 28
        // - 25 = 3 days left.
        QTest::newRow("autumn, next period over the change")
            << QDate(2026, 10, 1) << QDate(2026, 10, 26) << 26 << 3;
        // Two days back is -2, which becomes 26 in a 28-day cycle: day 27, two days left.
        QTest::newRow("autumn, start after the date")
            << QDate(2026, 10, 26) << QDate(2026, 10, 24) << 27 << 2;
    }
    void daylightSavingDaysShiftNothing() {
        QFETCH(QDate, startDate);
        QFETCH(QDate, date);
        QFETCH(int, cycleDay);
        QFETCH(int, daysUntilPeriod);

        const CycleSnapshot snap = CycleSettings(startDate).snapshot(date);
        QCOMPARE(snap.cycleDay, cycleDay);
        QCOMPARE(snap.daysUntilPeriod, daysUntilPeriod);
    }

    // The test zone really has the changes, and a division of clock time by
    // 24 hours would move the count by a day across them.
    void clockTimeDivisionWouldShift() {
#ifdef Q_OS_WIN
        if (QDate(2026, 3, 29).startOfDay().secsTo(QDate(2026, 3, 30).startOfDay()) != 23 * 3600)
            QSKIP("Windows takes the local zone from the system, not from TZ, and this system's "
                  "zone has no clock change on 29 March");
#endif
        // Guards the tests above: in a zone without a clock change they would pass without proving
        // anything.
        QVERIFY(QDate(2026, 3, 29).startOfDay().secsTo(QDate(2026, 3, 30).startOfDay()) ==
                23 * 3600);
        // The span is 27 × 24 - 1 = 647 hours, and 647 / 24 truncates to 26, one less than the
        // calendar count checked next.
        QCOMPARE(clockDays(QDate(2026, 3, 20), QDate(2026, 4, 16)), 26);
        QCOMPARE(QDate(2026, 3, 20).daysTo(QDate(2026, 4, 16)), 27);
        QCOMPARE(CycleSettings(QDate(2026, 3, 20)).snapshot(QDate(2026, 4, 16)).cycleDay, 28);

        // Next period: start + 28 × 24 h lands at 23:00 of the day before it.
        const QDateTime next = QDate(2026, 10, 1).startOfDay().addSecs(28LL * 24 * 3600);
        QCOMPARE(next, QDateTime(QDate(2026, 10, 28), QTime(23, 0)));
        // Midnight on 26 October to 23:00 on the 28th is 71 hours, so the division yields 2 where
        // the calendar yields 3.
        QCOMPARE(QDate(2026, 10, 26).startOfDay().msecsTo(next) / (24LL * 3600 * 1000), 2);
        QCOMPARE(CycleSettings(QDate(2026, 10, 1)).snapshot(QDate(2026, 10, 26)).daysUntilPeriod,
                 3);
    }

    // The last two digits decide first: 11 to 14 take «дней». Otherwise a last digit of 1 takes
    // «день», 2 to 4 take «дня» and the rest «дней», so 101 and 111 differ. Negative counts go by
    // their absolute value: -3 gives «дня».
    void daysWordAgrees_data() {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("word");
        const std::pair<qint64, const char16_t*> cases[] = {
            {0, u"дней"},   {1, u"день"},  {2, u"дня"},   {4, u"дня"},    {5, u"дней"},
            {11, u"дней"},  {12, u"дней"}, {14, u"дней"}, {15, u"дней"},  {21, u"день"},
            {22, u"дня"},   {25, u"дней"}, {31, u"день"}, {101, u"день"}, {111, u"дней"},
            {112, u"дней"}, {122, u"дня"}, {-1, u"день"}, {-3, u"дня"},   {-11, u"дней"}};
        for (const auto& [n, word] : cases)
            QTest::addRow("%lld", n) << n << QString::fromUtf16(word);
    }
    void daysWordAgrees() {
        QFETCH(qint64, n);
        QFETCH(QString, word);
        QCOMPARE(daysWord(n), word);
    }

    // Month titles use the nominative with a capital letter, short dates the genitive in lower
    // case and a day without leading zero. The two forms differ by month, so the rows cover all
    // twelve.
    void datesInRussian_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("shortText");

        QTest::newRow("1 March") << QDate(2026, 3, 1) << u"Март 2026"_qs << u"1 марта 2026"_qs;
        QTest::newRow("15 July") << QDate(2026, 7, 15) << u"Июль 2026"_qs << u"15 июля 2026"_qs;
        QTest::newRow("1 December")
            << QDate(2026, 12, 1) << u"Декабрь 2026"_qs << u"1 декабря 2026"_qs;
        QTest::newRow("31 December")
            << QDate(2026, 12, 31) << u"Декабрь 2026"_qs << u"31 декабря 2026"_qs;
        QTest::newRow("January") << QDate(2027, 1, 9) << u"Январь 2027"_qs << u"9 января 2027"_qs;
        QTest::newRow("February") << QDate(2027, 2, 28) << u"Февраль 2027"_qs
                                  << u"28 февраля 2027"_qs;
        QTest::newRow("April") << QDate(2026, 4, 2) << u"Апрель 2026"_qs << u"2 апреля 2026"_qs;
        QTest::newRow("May") << QDate(2026, 5, 3) << u"Май 2026"_qs << u"3 мая 2026"_qs;
        QTest::newRow("June") << QDate(2026, 6, 4) << u"Июнь 2026"_qs << u"4 июня 2026"_qs;
        QTest::newRow("August") << QDate(2026, 8, 5) << u"Август 2026"_qs << u"5 августа 2026"_qs;
        QTest::newRow("September")
            << QDate(2026, 9, 6) << u"Сентябрь 2026"_qs << u"6 сентября 2026"_qs;
        QTest::newRow("October") << QDate(2026, 10, 7) << u"Октябрь 2026"_qs
                                 << u"7 октября 2026"_qs;
        QTest::newRow("November") << QDate(2026, 11, 8) << u"Ноябрь 2026"_qs << u"8 ноября 2026"_qs;
    }
    void datesInRussian() {
        QFETCH(QDate, date);
        QFETCH(QString, month);
        QFETCH(QString, shortText);
        QCOMPARE(monthTitle(date), month);
        QCOMPARE(shortDate(date), shortText);
    }
};

int main(int argc, char* argv[]) {
    // A zone with daylight saving, fixed before any time call.
    qputenv("TZ", "Europe/Berlin");
    // Makes the C library read the new TZ. Setting the variable alone need not change a zone that
    // is already loaded.
    tzset();
    QCoreApplication app(argc, argv);
    TestCycleModel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cycle_model.moc"
