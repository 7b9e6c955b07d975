/*
 * Composes a forecast on the device from prepared text lists. A seed made of the date and the sign
 * is combined with a salt for each varying field, and the hash of the result selects a list entry
 * or a number. No random source or stored state is involved, so the same sign and day give the
 * same choices as long as the lists and the hash stay the same.
 */
#include "forecast/editorial_forecast.h"

#include "forecast/date_key.h"
#include "forecast/editorial_texts.h"
#include "forecast/lunar_calendar.h"
#include "forecast/stable_hash.h"
#include "zodiac/zodiac_signs.h"

using namespace Qt::StringLiterals;

namespace mirava {

// For libra on 7 March 2026 this gives "2026-03-07:libra". Changing the format changes every
// choice derived from it.
QString dailySeed(const QString& sign, QDate date) {
    return dateKey(date) + u':' + sign;
}

// The salt separates fields that share a seed: "2026-03-07:libra:work" and "2026-03-07:libra:love"
// are hashed apart. The remainder is an index from 0 to count - 1, so count must be positive.
// Adding or removing list entries shifts the choices for existing days.
qsizetype pickIndex(const QString& seed, const QString& salt, qsizetype count) {
    return static_cast<qsizetype>(stableHash(QString(seed + u':' + salt)) %
                                  static_cast<quint32>(count));
}

NetvaneDailyHoroscope buildEditorialForecast(const QString& sign, QDate date) {
    // An unknown sign borrows the default sign's name and symbol, while the record and the seed
    // keep the id as given. The argument of value_or is evaluated even for a known sign, so the
    // default id must always be found.
    const ZodiacSign entry =
        zodiacSignById(sign).value_or(*zodiacSignById(QString::fromUtf16(defaultZodiacSignId)));
    const QString seed = dailySeed(sign, date);
    // Picked once, so that the title and the meaning below come from the same card.
    const TarotDeckCard& card = pick(editorial_texts::tarotDeck(), seed, u"tarot"_s);

    NetvaneDailyHoroscope record;
    record.date = dateKey(date);
    record.sign = sign;
    record.signTitle = entry.name;
    record.symbol = entry.symbol;
    record.lunarPhase = lunarPhaseFor(date);
    record.overview = pick(editorial_texts::overviews(), seed, u"overview"_s);
    record.work = pick(editorial_texts::works(), seed, u"work"_s);
    record.money = pick(editorial_texts::moneys(), seed, u"money"_s);
    record.love = pick(editorial_texts::loves(), seed, u"love"_s);
    record.advice = pick(editorial_texts::advices(), seed, u"advice"_s);
    record.color = pick(editorial_texts::colors(), seed, u"color"_s);
    // The remainder 0 to 8 is shifted to 1 to 9: a hash of 100 leaves 1 and gives 2.
    record.number = stableHash(QString(seed + u":number"_s)) % 9 + 1;
    record.tarotTitle = card.title;
    record.tarotMeaning = card.meaning;
    record.tarotFocus = u"ясный следующий шаг"_s;
    // Draws from the same list as the advice; the separate salt lets the two differ, though they
    // can coincide.
    record.tarotAction = pick(editorial_texts::advices(), seed, u"tarot_action"_s);
    record.tarotQuestion = u"Какой небольшой шаг сегодня будет честным по отношению к себе?"_s;
    // The remainder 0 to 28 is shifted to 58 to 86: a hash of 100 leaves 13 and gives 71.
    record.energy = stableHash(QString(seed + u":energy"_s)) % 29 + 58;
    record.energyReason = u"Сейчас это общая оценка ритма дня. Персональный расчёт обновится "
                          u"вместе с сегодняшней подборкой."_s;
    record.moodTitle = u"Спокойная собранность"_s;
    record.moodDetail =
        u"Снизьте информационный шум и направьте внимание на одно завершённое действие."_s;
    record.affirmation = dailyAffirmationFor(sign, date);
    record.lunarGuidance = lunarGuidanceFor(date);
    record.colorMeaning =
        u"Добавьте этот цвет небольшой деталью, если хочется поддержать настроение дня."_s;
    record.numberMeaning = u"Используйте число как символический акцент, а не как предсказание."_s;
    record.disclaimer = u"Редакционная офлайн-подборка. Не является научным прогнозом."_s;
    return record;
}

// Rebuilds the seed from the same sign and date, so a caller that needs only the affirmation gets
// the one found in the full record.
QString dailyAffirmationFor(const QString& sign, QDate date) {
    return pick(editorial_texts::affirmations(), dailySeed(sign, date), u"affirmation"_s);
}

} // namespace mirava
