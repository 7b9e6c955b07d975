/*
 * Checks that a forecast belongs to the requested day and sign and is complete. One function holds
 * the rules and answers with a bool; the other turns a refusal into an exception, so both accept
 * the same records.
 */
#include "forecast/forecast_validation.h"

#include <initializer_list>

namespace mirava {

DailyContentValidationError::DailyContentValidationError()
    : std::runtime_error("stale_or_incomplete_daily_content") {}

QString DailyContentValidationError::code() const {
    return QString::fromUtf8(what());
}

bool isValidDailyContent(const NetvaneDailyHoroscope& record, const QString& dateKey,
                         const QString& sign) {
    // Plain string comparison: "2026-3-7" does not match "2026-03-07", nor "Libra" "libra".
    if (record.date != dateKey || record.sign != sign) {
        return false;
    }
    // Pointers spare copying the strings. A new text field that must not be blank has to be added
    // here, or it passes unchecked.
    const std::initializer_list<const QString*> checkedTexts{
        &record.signTitle,     &record.overview,     &record.work,         &record.money,
        &record.love,          &record.advice,       &record.color,        &record.tarotTitle,
        &record.tarotMeaning,  &record.tarotFocus,   &record.tarotAction,  &record.tarotQuestion,
        &record.energyReason,  &record.moodTitle,    &record.moodDetail,   &record.affirmation,
        &record.lunarGuidance, &record.colorMeaning, &record.numberMeaning};
    for (const QString* text : checkedTexts) {
        if (text->trimmed().isEmpty()) {
            return false;
        }
    }
    return record.number >= 1 && record.number <= 9 && record.energy >= 1 && record.energy <= 100;
}

void validate(const NetvaneDailyHoroscope& record, const QString& dateKey, const QString& sign) {
    if (!isValidDailyContent(record, dateKey, sign)) {
        throw DailyContentValidationError();
    }
}

} // namespace mirava
