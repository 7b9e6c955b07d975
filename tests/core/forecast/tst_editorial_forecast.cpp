/*
 * Checks the offline forecast against fixed results: the string hash, the composed records, the
 * lunar calendar, the greeting and date texts, the colour lookup and the demo record.
 * buildEditorialForecast is at the centre, and separate tests pin the lunar phase and guidance
 * that its record carries. The tests share no state and pass their dates in instead of reading the
 * clock, so they give the same result in any order and on any day. A method ending in _data fills
 * the table for the method it is named after, which Qt Test runs once for each row.
 */
#include "forecast/color_for_name.h"
#include "forecast/demo_forecast.h"
#include "forecast/editorial_forecast.h"
#include "forecast/editorial_texts.h"
#include "forecast/forecast_validation.h"
#include "forecast/lunar_calendar.h"
#include "forecast/stable_hash.h"
#include "forecast/today_texts.h"
#include "zodiac/zodiac_signs.h"

#include <QTest>

using namespace mirava;
using namespace Qt::StringLiterals;

class TestEditorialForecast : public QObject {
    Q_OBJECT
private slots:
    // A value put in a row must have exactly the type of its column, or Qt Test stops on an
    // assertion. The u suffix makes the hash literals quint32.
    void stableHashOfCodeUnits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("hash");
        // With no units to mix in, the start value comes back as it is. It is larger than
        // 0x7FFFFFFF, so a mask applied to the final result would turn this row into 18652613.
        QTest::newRow("empty") << QString() << 2166136261u;
        QTest::newRow("abc") << u"abc"_s << 440920331u;
        QTest::newRow("affirmation seed") << u"2026-03-07:libra:affirmation"_s << 1205429725u;
    }
    void stableHashOfCodeUnits() {
        QFETCH(QString, text);
        QFETCH(quint32, hash);
        QCOMPARE(stableHash(text), hash);
    }

    // A Cyrillic letter is one UTF-16 unit, a letter outside the basic plane
    // two: the hash follows the units, not UTF-8 bytes or code points.
    void stableHashFollowsUtf16Units() {
        // One round of the hash, written out by hand: xor the unit in, multiply modulo 2^32
        // through unsigned overflow, then drop the top bit.
        const auto step = [](quint32 hash, quint32 unit) {
            return ((hash ^ unit) * 16777619u) & 0x7FFFFFFFu;
        };
        QCOMPARE(stableHash(u"ж"_s), step(2166136261u, 0x0436));
        // This letter is stored as the surrogates D83D and DE00, so it takes two rounds. The inner
        // call gives the hash from which the outer one goes on.
        QCOMPARE(stableHash(u"😀"_s), step(step(2166136261u, 0xD83D), 0xDE00));
    }

    // The same sign and date must give the same record each time, so one pair can be held against
    // fixed results. The at() indices are positions in the text lists: reordering a list breaks
    // these lines, and changing its length may move the choice too.
    void composesLibraOnSeventhOfMarch() {
        const NetvaneDailyHoroscope forecast = buildEditorialForecast(u"libra"_s, {2026, 3, 7});
        QCOMPARE(forecast.date, u"2026-03-07"_s);
        QCOMPARE(forecast.sign, u"libra"_s);
        QCOMPARE(forecast.signTitle, u"Весы"_s);
        QCOMPARE(forecast.symbol, u"♎"_s);
        QCOMPARE(forecast.overview, editorial_texts::overviews().at(4));
        QCOMPARE(forecast.work, editorial_texts::works().at(2));
        QCOMPARE(forecast.money, editorial_texts::moneys().at(1));
        QCOMPARE(forecast.love, editorial_texts::loves().at(3));
        QCOMPARE(forecast.advice, editorial_texts::advices().at(3));
        QCOMPARE(forecast.color, u"Синий"_s);
        QCOMPARE(forecast.number, 1);
        QCOMPARE(forecast.tarotTitle, u"Император"_s);
        QCOMPARE(forecast.tarotMeaning, u"Структура и ясные правила освободят больше энергии, чем "
                                        u"постоянное исправление хаоса."_s);
        // The action comes from the same list as the advice above but is chosen separately: entry
        // 0 here, entry 3 there.
        QCOMPARE(forecast.tarotAction, editorial_texts::advices().at(0));
        QCOMPARE(forecast.tarotFocus, u"ясный следующий шаг"_s);
        QCOMPARE(forecast.tarotQuestion,
                 u"Какой небольшой шаг сегодня будет честным по отношению к себе?"_s);
        QCOMPARE(forecast.energy, 70);
        QCOMPARE(forecast.affirmation, editorial_texts::affirmations().at(1));
        // The index check above would follow any rewording of the list; this one holds the wording
        // itself.
        QCOMPARE(forecast.affirmation, u"Я могу двигаться в своём темпе и сохранять ясность."_s);
        // Noon of this day is 9557 days less 6 h 14 min after the reference new moon. Taking off
        // 323 months of 29.530588853 days leaves an age of about 18.36, between the bounds
        // 16.61096 and 20.30228.
        QCOMPARE(forecast.lunarPhase, u"Убывающая Луна"_s);
        QCOMPARE(forecast.lunarGuidance,
                 u"Завершайте незакрытое и освобождайте место от лишних обязательств."_s);
        QCOMPARE(forecast.energyReason, u"Сейчас это общая оценка ритма дня. Персональный расчёт "
                                        u"обновится вместе с сегодняшней подборкой."_s);
        QCOMPARE(forecast.moodTitle, u"Спокойная собранность"_s);
        QCOMPARE(forecast.moodDetail, u"Снизьте информационный шум и направьте внимание на одно "
                                      u"завершённое действие."_s);
        QCOMPARE(forecast.colorMeaning, u"Добавьте этот цвет небольшой деталью, если хочется "
                                        u"поддержать настроение дня."_s);
        QCOMPARE(forecast.numberMeaning,
                 u"Используйте число как символический акцент, а не как предсказание."_s);
        QCOMPARE(forecast.disclaimer,
                 u"Редакционная офлайн-подборка. Не является научным прогнозом."_s);
        // The affirmation can also be had without the whole record, and both ways must agree for
        // the same sign and day.
        QCOMPARE(dailyAffirmationFor(u"libra"_s, {2026, 3, 7}), forecast.affirmation);
    }

    void unknownSignTakesLibraNameButKeepsItsId() {
        // An id outside the zodiac list is no error: name and symbol fall back to those of libra
        // while the id goes through unchanged. The last check passes the requested id, so the
        // record has to validate under the unknown id as well.
        const NetvaneDailyHoroscope forecast = buildEditorialForecast(u"ophiuchus"_s, {2026, 3, 7});
        QCOMPARE(forecast.sign, u"ophiuchus"_s);
        QCOMPARE(forecast.signTitle, u"Весы"_s);
        QCOMPARE(forecast.symbol, u"♎"_s);
        QVERIFY(isValidDailyContent(forecast, u"2026-03-07"_s, u"ophiuchus"_s));
    }

    // Every sign over a year of days composes a record that passes the
    // service's own checks, with its figures in their ranges.
    void composedForecastsPassValidation() {
        for (const ZodiacSign& sign : zodiacSigns()) {
            // Ends on 1 January 2027, after 365 days for each sign. A failed check returns from
            // the whole method, so the first bad pair ends the sweep.
            for (QDate day(2026, 1, 1); day.year() == 2026; day = day.addDays(1)) {
                const NetvaneDailyHoroscope forecast = buildEditorialForecast(sign.id, day);
                QVERIFY(isValidDailyContent(forecast, day.toString(Qt::ISODate), sign.id));
                QCOMPARE(forecast.signTitle, sign.name);
                QVERIFY(forecast.energy >= 58 && forecast.energy <= 86);
            }
        }
    }

    void lunarPhaseOfDate_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("phase");
        // At noon the age is about 29.09 on 8 April, in the part of the new moon span before the
        // month ends, and about 14.56 on 23 April.
        QTest::newRow("new moon 2024-04-08") << QDate(2024, 4, 8) << u"Новолуние"_s;
        QTest::newRow("full moon 2024-04-23") << QDate(2024, 4, 23) << u"Полнолуние"_s;
        QTest::newRow("reference day") << QDate(2000, 1, 6) << u"Новолуние"_s;
        // A date before the reference gives a negative distance that must wrap into the month: six
        // days before an age of 29.27 is 23.27, just short of the bound 23.99361. A plain
        // remainder would keep the minus sign.
        QTest::newRow("before the reference") << QDate(1999, 12, 31) << u"Последняя четверть"_s;
    }
    void lunarPhaseOfDate() {
        QFETCH(QDate, date);
        QFETCH(QString, phase);
        QCOMPARE(lunarPhaseFor(date), phase);
    }

    // Noon of the reference day lies 6 h 14 min before the reference new
    // moon, so the age wraps to the end of the month.
    void lunarAgeOfReferenceDayWrapsAround() {
        // 374 is the 6 h 14 min in minutes and 1440 the minutes of a day, so the expected age is
        // about 29.27087. The tolerance allows for rounding in the last digits.
        QVERIFY(qAbs(lunarAgeFor({2000, 1, 6}) - (29.530588853 - 374.0 / 1440.0)) < 1e-9);
    }

    void lunarPhaseBoundaries_data() {
        QTest::addColumn<double>("age");
        QTest::addColumn<QString>("phase");
        // The bounds lie close to the odd sixteenths of the month: 1.84566 is one sixteenth of
        // 29.530588853 and 5.53699 three. Each phase therefore lasts about 3.69 days. The last
        // "from" equals the first "before", because the new moon covers both ends of the month.
        const struct {
            double start;
            QString before;
            QString from;
        } boundaries[] = {
            {1.84566, u"Новолуние"_s, u"Растущий серп"_s},
            {5.53699, u"Растущий серп"_s, u"Первая четверть"_s},
            {9.22831, u"Первая четверть"_s, u"Растущая Луна"_s},
            {12.91963, u"Растущая Луна"_s, u"Полнолуние"_s},
            {16.61096, u"Полнолуние"_s, u"Убывающая Луна"_s},
            {20.30228, u"Убывающая Луна"_s, u"Последняя четверть"_s},
            {23.99361, u"Последняя четверть"_s, u"Убывающий серп"_s},
            {27.68493, u"Убывающий серп"_s, u"Новолуние"_s},
        };
        for (const auto& boundary : boundaries) {
            const QByteArray name = QByteArray::number(boundary.start, 'f', 5);
            // nextafter gives the closest double under the bound. Together with the exact row it
            // shows that a bound belongs to the phase it starts, with no gap between the two.
            QTest::newRow(QByteArray(name + " just below").constData())
                << std::nextafter(boundary.start, 0.0) << boundary.before;
            QTest::newRow(QByteArray(name + " exactly").constData())
                << boundary.start << boundary.from;
        }
        QTest::newRow("zero") << 0.0 << u"Новолуние"_s;
        QTest::newRow("end of the month") << 29.53 << u"Новолуние"_s;
    }
    void lunarPhaseBoundaries() {
        QFETCH(double, age);
        QFETCH(QString, phase);
        QCOMPARE(lunarPhaseForAge(age), phase);
    }

    void lunarGuidanceFollowsPhase() {
        // Both dates also stand in the phase table above, as full moon and last quarter, so a
        // failure here alone points to the guidance and not to the age.
        QCOMPARE(lunarGuidanceFor({2024, 4, 23}),
                 u"Заметьте результат, снизьте перегрузку и не принимайте решения на пике "
                 u"эмоций."_s);
        QCOMPARE(lunarGuidanceFor({1999, 12, 31}), u"Подведите промежуточные итоги и оставьте "
                                                   u"только то, что действительно работает."_s);
    }

    void greetingByHour_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // The rows stand on both sides of each change: morning from 05:00, day from 12:00, evening
        // from 18:00, and night from 23:00 through midnight to 04:59.
        QTest::newRow("04:59") << QTime(4, 59) << QString() << u"Доброй ночи"_s;
        QTest::newRow("05:00") << QTime(5, 0) << QString() << u"Доброе утро"_s;
        QTest::newRow("11:59") << QTime(11, 59) << QString() << u"Доброе утро"_s;
        QTest::newRow("12:00") << QTime(12, 0) << QString() << u"Добрый день"_s;
        QTest::newRow("17:59") << QTime(17, 59) << QString() << u"Добрый день"_s;
        QTest::newRow("18:00") << QTime(18, 0) << QString() << u"Добрый вечер"_s;
        // A name is joined on with a comma; an empty name leaves out the comma too.
        QTest::newRow("22:59 named") << QTime(22, 59) << u"Анна"_s << u"Добрый вечер, Анна"_s;
        QTest::newRow("23:00") << QTime(23, 0) << QString() << u"Доброй ночи"_s;
        QTest::newRow("00:00 named") << QTime(0, 0) << u"Анна"_s << u"Доброй ночи, Анна"_s;
    }
    void greetingByHour() {
        QFETCH(QTime, time);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QCOMPARE(greeting(name, QDateTime(QDate(2026, 3, 7), time)), text);
    }

    void dateLine_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("text");
        // The day number has no leading zero, and the month is in lower case, in the form used
        // after a number.
        QTest::newRow("saturday") << QDate(2026, 3, 7) << u"Суббота, 7 марта"_s;
        QTest::newRow("monday") << QDate(2026, 1, 5) << u"Понедельник, 5 января"_s;
        QTest::newRow("sunday") << QDate(2026, 5, 31) << u"Воскресенье, 31 мая"_s;
        QTest::newRow("december") << QDate(2026, 12, 10) << u"Четверг, 10 декабря"_s;
    }
    void dateLine() {
        // The column must not be called date: the local that QFETCH declares would hide the
        // function date called below.
        QFETCH(QDate, day);
        QFETCH(QString, text);
        QCOMPARE(date(QDateTime(day, QTime(9, 30))), text);
    }

    void colorOfName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<quint32>("argb");
        // The values are ARGB, and the leading FF makes them opaque. Upper and lower case count as
        // equal for Cyrillic letters too.
        QTest::newRow("Синий") << u"Синий"_s << 0xFF3F5F91u;
        QTest::newRow("бирюзовый") << u"бирюзовый"_s << 0xFF3E9D99u;
        QTest::newRow("ЗОЛОТОЙ") << u"ЗОЛОТОЙ"_s << 0xFFB8A17Bu;
        QTest::newRow("Зелёный") << u"Зелёный"_s << 0xFF71866Bu;
        QTest::newRow("Фиолетовый") << u"Фиолетовый"_s << 0xFF79638Fu;
        QTest::newRow("Серебристый") << u"Серебристый"_s << 0xFFAAA8A5u;
        QTest::newRow("Бордовый") << u"Бордовый"_s << 0xFF7A3045u;
        // A name that is not found gives a colour instead of an error, the same one as for
        // Бордовый. Apart from case the letters must match exactly: е is not taken for ё, and a
        // leading space is not trimmed.
        QTest::newRow("зеленый without ё") << u"зеленый"_s << 0xFF7A3045u;
        QTest::newRow("untrimmed") << u" синий"_s << 0xFF7A3045u;
        QTest::newRow("empty") << QString() << 0xFF7A3045u;
    }
    void colorOfName() {
        QFETCH(QString, name);
        QFETCH(quint32, argb);
        QCOMPARE(colorForName(name), argb);
    }

    void demoForecastNumberFollowsDayOfMonth_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<qint64>("number");
        // The rows fit day % 9 + 1: 8 gives 9, 9 gives 1 and 10 gives 2, so the number stays
        // within 1 to 9. The casts are needed because a bare 1 is an int and would not match the
        // column.
        QTest::newRow("9th") << QDate(2026, 3, 9) << qint64(1);
        QTest::newRow("10th") << QDate(2026, 3, 10) << qint64(2);
        QTest::newRow("1st") << QDate(2026, 3, 1) << qint64(2);
        QTest::newRow("8th") << QDate(2026, 3, 8) << qint64(9);
    }
    void demoForecastNumberFollowsDayOfMonth() {
        QFETCH(QDate, day);
        QFETCH(qint64, number);
        // One minute before midnight must still count as the same day. Of the values checked here,
        // number, date and guidance follow the day, while sign, phase name and energy are the same
        // in each row.
        const NetvaneDailyHoroscope demo = demoForecast(QDateTime(day, QTime(23, 59)));
        QCOMPARE(demo.number, number);
        QCOMPARE(demo.date, day.toString(Qt::ISODate));
        QCOMPARE(demo.sign, u"libra"_s);
        QCOMPARE(demo.lunarPhase, u"Растущая Луна"_s);
        QCOMPARE(demo.lunarGuidance, lunarGuidanceFor(day));
        QCOMPARE(demo.energy, 72);
        QVERIFY(isValidDailyContent(demo, demo.date, u"libra"_s));
    }
};

// Runs the tests under a QCoreApplication, without a display. The moc include has to stay below
// the class, because the code moc writes for a Q_OBJECT class in a source file needs its full
// definition.
QTEST_GUILESS_MAIN(TestEditorialForecast)
#include "tst_editorial_forecast.moc"
