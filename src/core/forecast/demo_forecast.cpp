/*
 * Fills a complete forecast record without the network, the cache or hashing. The date, the number
 * and the lunar guidance follow the given day; the other fields are literals, so two calls on the
 * same day give equal texts. It differs in this from buildEditorialForecast, which varies its
 * texts by sign and date.
 */
#include "forecast/demo_forecast.h"

#include "forecast/date_key.h"
#include "forecast/lunar_calendar.h"

using namespace Qt::StringLiterals;

namespace mirava {

NetvaneDailyHoroscope demoForecast(const QDateTime& now) {
    // The day is taken once, so the date key, the lunar guidance and the number all describe the
    // same day.
    const QDate today = now.date();
    NetvaneDailyHoroscope record;
    record.date = dateKey(today);
    // The id, title and symbol describe one sign and have to be changed together.
    record.sign = u"libra"_s;
    record.signTitle = u"Весы"_s;
    record.symbol = u"♎"_s;
    record.lunarPhase = u"Растущая Луна"_s;
    record.lunarGuidance = lunarGuidanceFor(today);
    record.overview = u"Сегодня лучше выбирать не самое громкое решение, а то, после которого "
                      u"внутри становится спокойнее. Один точный шаг даст больше, чем несколько "
                      u"поспешных."_s;
    record.work = u"Сосредоточьтесь на одной задаче, которая действительно меняет результат. "
                  u"Разговор во второй половине дня может открыть полезную возможность."_s;
    record.money = u"Хороший день для расчётов и взвешенных решений. Не соглашайтесь на условия, "
                   u"которые приходится оправдывать самой себе."_s;
    record.love = u"Тёплый прямой разговор окажется важнее догадок. Говорите о своих желаниях "
                  u"мягко, но без лишних намёков."_s;
    record.advice =
        u"Оставьте в расписании немного воздуха — лучшая идея дня может появиться в паузе."_s;
    // This name is absent from the table in colorForName, so it is drawn in the seed colour, which
    // is the intended result for it.
    record.color = u"Бордовый"_s;
    // Gives 1 to 9, repeating every nine days: the 8th gives 9, the 9th starts again at 1 and the
    // 31st gives 5.
    record.number = today.day() % 9 + 1;
    record.tarotTitle = u"Императрица"_s;
    record.tarotMeaning =
        u"День раскрывается через заботу, красоту и умение принимать хорошее без чувства вины."_s;
    record.tarotFocus = u"внимание к главному"_s;
    record.tarotAction = u"Выберите один конкретный шаг, который сделает вечер спокойнее."_s;
    record.tarotQuestion = u"Что сегодня действительно зависит от меня?"_s;
    // A constant that lies within the 58 to 86 span used by buildEditorialForecast. The reason on
    // the next line presents it as an offline estimate, so the two belong together.
    record.energy = 72;
    record.energyReason = u"Офлайн-оценка до загрузки сегодняшнего расчёта."_s;
    record.moodTitle = u"Спокойная собранность"_s;
    record.moodDetail = u"Не торопитесь и завершите одну важную вещь."_s;
    record.affirmation = u"Я выбираю ясность и двигаюсь в своём темпе."_s;
    record.colorMeaning = u"Добавьте этот цвет небольшой деталью в образ или пространство."_s;
    record.numberMeaning = u"Символический акцент дня."_s;
    record.disclaimer = u"Развлекательный персональный прогноз"_s;
    return record;
}

} // namespace mirava
