#pragma once

#include <QString>

namespace mirava {

// The forecast of one day for one sign. Fields are named after their JSON keys.
struct NetvaneDailyHoroscope {
    QString date; // YYYY-MM-DD
    QString sign;
    QString signTitle;
    QString symbol = QStringLiteral("✦");
    QString lunarPhase;
    QString overview;
    QString work;
    QString money;
    QString love;
    QString advice;
    QString color;
    int number = 1;
    QString tarotTitle;
    QString tarotMeaning;
    QString tarotFocus;
    QString tarotAction;
    QString tarotQuestion;
    int energy = 0;
    QString energyReason;
    QString moodTitle;
    QString moodDetail;
    QString affirmation;
    QString lunarGuidance;
    QString colorMeaning;
    QString numberMeaning;
    QString disclaimer = QStringLiteral("Развлекательный прогноз");
};

} // namespace mirava
