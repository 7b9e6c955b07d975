/*
 * Converts a daily forecast between the flat record and its JSON object with a nested "tarot".
 * Decoding is lenient about missing members and leaves judging completeness to the validation.
 * Encoding writes every field under the key that decoding reads, so a new field has to be added in
 * both directions.
 */
#include "forecast/netvane_daily_horoscope.h"

#include "net/json_text.h"
#include "net/request_errors.h"

#include <nlohmann/json.hpp>

namespace mirava {
namespace {

// The JSON library holds strings as UTF-8, while QString is UTF-16.
std::string utf8(const QString& text) {
    return text.toStdString();
}

} // namespace

NetvaneDailyHoroscope NetvaneDailyHoroscope::fromJson(const nlohmann::ordered_json& object) {
    // On an array or a number, find reports no error but returns end(), so a value of the wrong
    // kind has to be refused here.
    if (!object.is_object()) {
        throw FormatError(QStringLiteral("The daily forecast is not a JSON object"));
    }
    // A default-constructed record supplies the fallback values, which keeps them in one place,
    // the field declarations.
    const NetvaneDailyHoroscope defaults;
    const auto tarotMember = object.find("tarot");
    // A "tarot" that is missing or not an object leaves all five fields empty.
    const nlohmann::ordered_json tarot = tarotMember != object.end() && tarotMember->is_object()
                                             ? *tarotMember
                                             : nlohmann::ordered_json::object();
    NetvaneDailyHoroscope record;
    record.date = jsonTextMember(object, "date");
    record.sign = jsonTextMember(object, "sign");
    record.signTitle = jsonTextMember(object, "sign_title");
    // Validation skips "symbol" and "disclaimer", so a forecast without them is still accepted and
    // shows these non-empty defaults.
    record.symbol = jsonTextMember(object, "symbol", defaults.symbol);
    record.lunarPhase = jsonTextMember(object, "lunar_phase");
    record.overview = jsonTextMember(object, "overview");
    record.work = jsonTextMember(object, "work");
    record.money = jsonTextMember(object, "money");
    record.love = jsonTextMember(object, "love");
    record.advice = jsonTextMember(object, "advice");
    record.color = jsonTextMember(object, "color");
    record.number = jsonIntegerMember(object, "number", defaults.number);
    record.tarotTitle = jsonTextMember(tarot, "title");
    record.tarotMeaning = jsonTextMember(tarot, "meaning");
    record.tarotFocus = jsonTextMember(tarot, "focus");
    record.tarotAction = jsonTextMember(tarot, "action");
    record.tarotQuestion = jsonTextMember(tarot, "question");
    // The default 0 lies outside the accepted 1 to 100, so a missing "energy" makes the record
    // fail validation later. A missing "number" becomes 1, which is in range and passes.
    record.energy = jsonIntegerMember(object, "energy", defaults.energy);
    record.energyReason = jsonTextMember(object, "energy_reason");
    record.moodTitle = jsonTextMember(object, "mood_title");
    record.moodDetail = jsonTextMember(object, "mood_detail");
    record.affirmation = jsonTextMember(object, "affirmation");
    record.lunarGuidance = jsonTextMember(object, "lunar_guidance");
    record.colorMeaning = jsonTextMember(object, "color_meaning");
    record.numberMeaning = jsonTextMember(object, "number_meaning");
    record.disclaimer = jsonTextMember(object, "disclaimer", defaults.disclaimer);
    return record;
}

// ordered_json keeps insertion order, so the order of these assignments is the order of the
// members in the stored text.
nlohmann::ordered_json NetvaneDailyHoroscope::toJson() const {
    nlohmann::ordered_json tarot = nlohmann::ordered_json::object();
    tarot["title"] = utf8(tarotTitle);
    tarot["meaning"] = utf8(tarotMeaning);
    tarot["focus"] = utf8(tarotFocus);
    tarot["action"] = utf8(tarotAction);
    tarot["question"] = utf8(tarotQuestion);

    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["date"] = utf8(date);
    object["sign"] = utf8(sign);
    object["sign_title"] = utf8(signTitle);
    object["symbol"] = utf8(symbol);
    object["lunar_phase"] = utf8(lunarPhase);
    object["overview"] = utf8(overview);
    object["work"] = utf8(work);
    object["money"] = utf8(money);
    object["love"] = utf8(love);
    object["advice"] = utf8(advice);
    object["color"] = utf8(color);
    object["number"] = number;
    object["tarot"] = std::move(tarot);
    object["energy"] = energy;
    object["energy_reason"] = utf8(energyReason);
    object["mood_title"] = utf8(moodTitle);
    object["mood_detail"] = utf8(moodDetail);
    object["affirmation"] = utf8(affirmation);
    object["lunar_guidance"] = utf8(lunarGuidance);
    object["color_meaning"] = utf8(colorMeaning);
    object["number_meaning"] = utf8(numberMeaning);
    object["disclaimer"] = utf8(disclaimer);
    return object;
}

} // namespace mirava
