#pragma once

#include <QString>
#include <QtGlobal>
#include <nlohmann/json_fwd.hpp>

namespace mirava {

// The forecast of one day for one sign. Each field is named after its JSON
// key; the five tarot fields live in the nested "tarot" object.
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
    qint64 number = 1;
    QString tarotTitle;
    QString tarotMeaning;
    QString tarotFocus;
    QString tarotAction;
    QString tarotQuestion;
    qint64 energy = 0;
    QString energyReason;
    QString moodTitle;
    QString moodDetail;
    QString affirmation;
    QString lunarGuidance;
    QString colorMeaning;
    QString numberMeaning;
    QString disclaimer = QStringLiteral("Развлекательный прогноз");

    // Lenient decoding: text fields take the text form of any value, missing
    // or null members take the defaults above, "number" and "energy" are
    // truncated toward zero. Throws FormatError when `object` is not an
    // object or "number"/"energy" holds anything but a number or null.
    static NetvaneDailyHoroscope fromJson(const nlohmann::ordered_json& object);

    // The object in field order, "number" and "energy" as integers and the
    // tarot fields nested under "tarot".
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const NetvaneDailyHoroscope&, const NetvaneDailyHoroscope&) = default;
};

} // namespace mirava
