/*
 * Derives the Moon's phase and its guidance from the calendar date alone. The time since a known
 * new moon is folded into one synodic month, and the resulting age selects an entry of a fixed
 * table. Name and guidance come from the same entry, so they agree for a given date.
 */
#include "forecast/lunar_calendar.h"

#include <QDateTime>
#include <QTimeZone>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

constexpr double synodicMonthDays = 29.530588853;
constexpr double millisecondsPerDay = 86'400'000.0;

struct LunarPhase {
    double startsAt; // age in days
    QString name;
    QString guidance;
};

// In order of age; a phase lasts until the next one starts, and the last
// new moon runs to the end of the month.
const std::array<LunarPhase, 9>& lunarPhases() {
    // The inner bounds are odd sixteenths of the month, which centres each phase on its eighth:
    // 29.530588853 / 16 gives 1.84566, three times that 5.53699, and fifteen times 27.68493. New
    // moon straddles the month's end and so takes two entries.
    static const std::array<LunarPhase, 9> phases{{
        {0.0, u"Новолуние"_s,
         u"Подходящий день, чтобы определить намерение и начать с небольшого шага."_s},
        {1.84566, u"Растущий серп"_s,
         u"Добавляйте темп постепенно и поддерживайте то, что уже начало расти."_s},
        {5.53699, u"Первая четверть"_s,
         u"Сверьте направление и примите одно решение, которое давно откладывали."_s},
        {9.22831, u"Растущая Луна"_s,
         u"Продолжайте начатое: сейчас важнее последовательность, чем скорость."_s},
        {12.91963, u"Полнолуние"_s,
         u"Заметьте результат, снизьте перегрузку и не принимайте решения на пике эмоций."_s},
        {16.61096, u"Убывающая Луна"_s,
         u"Завершайте незакрытое и освобождайте место от лишних обязательств."_s},
        {20.30228, u"Последняя четверть"_s,
         u"Подведите промежуточные итоги и оставьте только то, что действительно работает."_s},
        {23.99361, u"Убывающий серп"_s,
         u"Снизьте темп, восстановитесь и подготовьте пространство для нового цикла."_s},
        {27.68493, u"Новолуние"_s,
         u"Подходящий день, чтобы определить намерение и начать с небольшого шага."_s},
    }};
    return phases;
}

// The last entry whose start has been reached wins, so the table must stay in ascending order. Age
// 6.0 passes 0.0, 1.84566 and 5.53699 and gives "Первая четверть". A negative age keeps the first
// entry.
const LunarPhase& phaseForAge(double age) {
    const auto& phases = lunarPhases();
    const LunarPhase* current = &phases.front();
    for (const LunarPhase& phase : phases) {
        if (age >= phase.startsAt) {
            current = &phase;
        }
    }
    return *current;
}

} // namespace

double lunarAgeFor(QDate date) {
    const QDateTime noon(date, QTime(12, 0), QTimeZone::utc());
    const QDateTime referenceNewMoon(QDate(2000, 1, 6), QTime(18, 14), QTimeZone::utc());
    const double days = static_cast<double>(referenceNewMoon.msecsTo(noon)) / millisecondsPerDay;
    // fmod keeps the sign of its dividend, so dates before the reference need a month added; the
    // outer fmod takes it off again for later dates. 2000-01-01 is -5.2597 days, which becomes
    // 24.2709.
    return std::fmod(std::fmod(days, synodicMonthDays) + synodicMonthDays, synodicMonthDays);
}

QString lunarPhaseForAge(double age) {
    return phaseForAge(age).name;
}

QString lunarPhaseFor(QDate date) {
    return phaseForAge(lunarAgeFor(date)).name;
}

QString lunarGuidanceFor(QDate date) {
    return phaseForAge(lunarAgeFor(date)).guidance;
}

} // namespace mirava
