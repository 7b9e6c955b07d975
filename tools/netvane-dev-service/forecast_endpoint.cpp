/*
 * Answers a horoscope request from ready-made texts, choosing among them by hash rather than at
 * random. handle checks the date and the sign, then compose builds the JSON object. Each choice
 * hashes the day, the sign and a salt naming the field, so equal inputs give equal choices while
 * the fixture stays the same. The Moon phase depends on the date alone.
 */
#include "forecast_endpoint.h"

#include "fixtures.h"
#include "json_io.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

namespace mirava {

namespace {

struct Sign {
    const char16_t* id;
    const char16_t* title;
    const char16_t* symbol;
};

constexpr std::array<Sign, 12> signs = {{
    {u"aries", u"Овен", u"♈"},
    {u"taurus", u"Телец", u"♉"},
    {u"gemini", u"Близнецы", u"♊"},
    {u"cancer", u"Рак", u"♋"},
    {u"leo", u"Лев", u"♌"},
    {u"virgo", u"Дева", u"♍"},
    {u"libra", u"Весы", u"♎"},
    {u"scorpio", u"Скорпион", u"♏"},
    {u"sagittarius", u"Стрелец", u"♐"},
    {u"capricorn", u"Козерог", u"♑"},
    {u"aquarius", u"Водолей", u"♒"},
    {u"pisces", u"Рыбы", u"♓"},
}};

// The match is exact, case included, so "Aries" gives nullptr where "aries" is found. The result
// points into the constant table and is never to be freed.
const Sign* findSign(const QString& id) {
    for (const Sign& sign : signs) {
        if (id == QStringView(sign.id))
            return &sign;
    }
    return nullptr;
}

// The phase of the Moon on that day, counted from a known new moon.
QString lunarPhase(QDate day) {
    // The order matters: the index counts eighths of the cycle from the new moon.
    static const std::array<const char16_t*, 8> names = {
        u"Новолуние",  u"Растущий серп",  u"Первая четверть",    u"Растущая Луна",
        u"Полнолуние", u"Убывающая Луна", u"Последняя четверть", u"Убывающий серп"};
    constexpr double synodicMonth = 29.530588853;
    // fmod keeps the sign of the dividend, so a day before the reference gives a negative age,
    // which the next line moves up by one cycle.
    const double age = std::fmod(QDate(2000, 1, 6).daysTo(day) - 0.24, synodicMonth);
    const double normalised = age < 0 ? age + synodicMonth : age;
    // Adding 0.5 centres each phase on its eighth, and the modulo folds the end of the cycle back
    // to new moon. For 2000-01-06 the age is -0.24, normalised to about 29.29; that gives 7.93 +
    // 0.5, floor 8, index 0.
    const auto index = int(std::floor(normalised / synodicMonth * 8.0 + 0.5)) % 8;
    return QString::fromUtf16(names[std::size_t(index)]);
}

class Picker {
public:
    Picker(QString dayKey, QString sign) : m_seed(dayKey + u'|' + sign) {}

    // Returns a reference into the list, so the list has to outlive its use.
    const nlohmann::ordered_json& from(const nlohmann::ordered_json& list, const char* salt) const {
        return list.at(index(list.size(), salt));
    }
    // Gives a position from 0 to count - 1. The count must not be zero, as it is the divisor. The
    // salt lets two lists of equal length land on different positions for the same day and sign.
    std::size_t index(std::size_t count, const char* salt) const {
        return fnvHash(m_seed + u'|' + QLatin1StringView(salt)) % count;
    }

private:
    QString m_seed;
};

std::string withSign(const nlohmann::ordered_json& text, const Sign& sign) {
    return fromUtf8(text.get<std::string>())
        .replace(QStringLiteral("{sign}"), QStringView(sign.title).toString())
        .toStdString();
}

} // namespace

// The sign must be a known one: the lookup result is dereferenced without a test, and handle makes
// that check before calling.
nlohmann::ordered_json ForecastEndpoint::compose(const QString& signId, QDate day) {
    const Sign& sign = *findSign(signId);
    const nlohmann::ordered_json& texts = fixture(QStringLiteral("forecast_texts.json"));
    const QString dayKey = day.toString(Qt::ISODate);
    const Picker pick(dayKey, signId);

    const nlohmann::ordered_json& color = pick.from(texts["colors"], "color");
    const int number = int(pick.index(9, "number")) + 1;
    const nlohmann::ordered_json& card = pick.from(texts["tarot"], "tarot");
    // The index runs from 0 to 60, so energy runs from 35 to 95. Up to 54 is low, 55 to 74 is
    // middle, and 75 upwards is high.
    const int energy = 35 + int(pick.index(61, "energy"));
    const char* band = energy < 55 ? "low" : energy < 75 ? "middle" : "high";
    const nlohmann::ordered_json& mood = pick.from(texts["moods"], "mood");

    nlohmann::ordered_json forecast;
    forecast["date"] = utf8(dayKey);
    forecast["sign"] = utf8(signId);
    forecast["sign_title"] = utf8(QStringView(sign.title).toString());
    forecast["symbol"] = utf8(QStringView(sign.symbol).toString());
    forecast["lunar_phase"] = utf8(lunarPhase(day));
    forecast["overview"] = withSign(pick.from(texts["overview"], "overview"), sign);
    forecast["work"] = pick.from(texts["work"], "work");
    forecast["money"] = pick.from(texts["money"], "money");
    forecast["love"] = pick.from(texts["love"], "love");
    forecast["advice"] = pick.from(texts["advice"], "advice");
    forecast["color"] = color["name"];
    forecast["number"] = number;
    forecast["tarot"] = {{"title", card["title"]},
                         {"meaning", card["meaning"]},
                         {"focus", card["focus"]},
                         {"action", card["action"]},
                         {"question", card["question"]}};
    forecast["energy"] = energy;
    // The band selects the list first, so the reason fits the energy value shown.
    forecast["energy_reason"] = pick.from(texts["energy_reasons"][band], "energy_reason");
    forecast["mood_title"] = mood["title"];
    forecast["mood_detail"] = mood["detail"];
    forecast["affirmation"] = pick.from(texts["affirmations"], "affirmation");
    forecast["lunar_guidance"] = pick.from(texts["lunar_guidance"], "lunar_guidance");
    forecast["color_meaning"] = color["meaning"];
    // The number is 1 to 9 and the list counts from 0, so the fixture needs nine meanings; at
    // throws if one is missing.
    forecast["number_meaning"] = texts["number_meanings"].at(std::size_t(number - 1));
    forecast["disclaimer"] = texts["disclaimer"];
    return forecast;
}

HttpResponse ForecastEndpoint::handle(const HttpRequest& request, const QString& sign,
                                      bool wrongDay) const {
    const QString dateText = request.queryValue(QStringLiteral("date")).value_or(QString());
    QDate day = QDate::fromString(dateText, Qt::ISODate);
    // A missing date has become an empty string and fails here too. The length check refuses text
    // that goes on after the day, such as a time.
    if (dateText.size() != 10 || !day.isValid())
        throw BadRequest{400, QStringLiteral("Query \"date\" must be a day written YYYY-MM-DD")};
    if (!findSign(sign))
        throw BadRequest{404, QStringLiteral("Unknown sign \"%1\"").arg(sign)};
    // The shift comes before compose, so the answer's own date field moves as well: a request for
    // 2024-03-01 is answered with 2024-02-29.
    if (wrongDay)
        day = day.addDays(-1);
    return jsonResponse(200, compose(sign, day));
}

} // namespace mirava
