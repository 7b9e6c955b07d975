/*
 * Answers a chat message with a prepared Russian reply chosen by keywords, after strict validation
 * and a daily allowance check. The handler parses the body, reduces it to a Facts value and only
 * then touches the usage table, so a malformed request costs the installation nothing. Validation
 * failures leave as a thrown BadRequest with status 422, while a spent allowance is an ordinary
 * 429 response. Earlier messages are checked for shape but have no influence on the reply, which
 * is built from the last one and the facts sent with it. The allowance is counted in memory, so it
 * starts afresh with a new ChatEndpoint.
 */
#include "chat_endpoint.h"

#include "json_io.h"

#include <QDateTime>
#include <array>
#include <nlohmann/json.hpp>

namespace mirava {

namespace {

// Inclusive bound: 24 messages pass, 25 are rejected.
constexpr std::size_t maxMessages = 24;

// What the reply is built from. Texts are stored trimmed, except the sign, which stays the raw id
// that signTitle looks up.
struct Facts {
    QString name;
    QString assistantName;
    // Set only by the exact text "male"; an empty or unknown gender selects the feminine wording.
    bool assistantMale = false;
    QString sign;
    bool cycleEnabled = false;
    bool cycleConfigured = false;
    bool journalEnabled = false;
    bool journalStarted = false;
    QString lastMessage;
};

const std::array<std::pair<const char*, const char16_t*>, 12> signTitles = {{
    {"aries", u"Овен"},
    {"taurus", u"Телец"},
    {"gemini", u"Близнецы"},
    {"cancer", u"Рак"},
    {"leo", u"Лев"},
    {"virgo", u"Дева"},
    {"libra", u"Весы"},
    {"scorpio", u"Скорпион"},
    {"sagittarius", u"Стрелец"},
    {"capricorn", u"Козерог"},
    {"aquarius", u"Водолей"},
    {"pisces", u"Рыбы"},
}};

// The comparison is exact, so "Leo" does not find "leo". An unknown id is not an error: it gives
// an empty title, and the horoscope answer then uses its wording without a sign.
QString signTitle(const QString& id) {
    for (const auto& [key, title] : signTitles) {
        if (id == QLatin1StringView(key))
            return QString::fromUtf16(title);
    }
    return QString();
}

// Never returns, so the code after a failed check can rely on the condition having been met.
[[noreturn]] void reject(const QString& detail) {
    throw BadRequest{422, detail};
}

// The body as the application sends it: these members in this order.
Facts readFacts(const nlohmann::ordered_json& body) {
    // The positions carry meaning below: 0 to 5 are texts, 6 to 9 are flags and 10 is the message
    // list. Adding or moving a name means adjusting those ranges too.
    static const std::array<const char*, 11> order = {"installation_id", "name",
                                                      "assistant_name",  "assistant_gender",
                                                      "birthday",        "sign",
                                                      "cycle_enabled",   "cycle_configured",
                                                      "journal_enabled", "journal_started",
                                                      "messages"};
    // An ordered_json keeps the order of the parsed text, so walking it in step with the list
    // checks names and order at once. If "sign" is left out, "cycle_enabled" turns up at position
    // 5 and is the member reported.
    std::size_t position = 0;
    for (const auto& [key, value] : body.items()) {
        if (position >= order.size() || key != order[position])
            reject(QStringLiteral("Unexpected or misplaced member \"%1\"").arg(fromUtf8(key)));
        const bool isFlag = position >= 6 && position <= 9;
        if (position < 6 && !value.is_string())
            reject(QStringLiteral("\"%1\" must be a text").arg(fromUtf8(key)));
        if (isFlag && !value.is_boolean())
            reject(QStringLiteral("\"%1\" must be true or false").arg(fromUtf8(key)));
        ++position;
    }
    // Surplus members were rejected in the loop, so position can only be too small here and
    // order[position] is the first name missing at the end.
    if (position != order.size())
        reject(QStringLiteral("Member \"%1\" is missing").arg(QLatin1StringView(order[position])));

    const auto& messages = body["messages"];
    // The loop above does not check the type of "messages", so it is done here. Refusing an empty
    // list also matters for the back() calls below, which need at least one element.
    if (!messages.is_array() || messages.empty() || messages.size() > maxMessages)
        reject(QStringLiteral("\"messages\" must hold 1 to %1 messages").arg(maxMessages));
    for (const auto& message : messages) {
        // Exactly two members plus both contains() tests rule out extras. The tests must precede
        // the [] reads, because [] on a const object requires the key to exist.
        if (!message.is_object() || message.size() != 2 || !message.contains("role") ||
            !message.contains("content") || !message["role"].is_string() ||
            !message["content"].is_string())
            reject(QStringLiteral("Every message must be {\"role\": text, \"content\": text}"));
        const std::string role = message["role"].get<std::string>();
        if (role != "user" && role != "assistant")
            reject(QStringLiteral("A message role must be \"user\" or \"assistant\""));
    }
    if (messages.back()["role"] != "user")
        reject(QStringLiteral("The conversation must end with the user's message"));

    Facts facts;
    facts.name = fromUtf8(body["name"].get<std::string>()).trimmed();
    facts.assistantName = fromUtf8(body["assistant_name"].get<std::string>()).trimmed();
    facts.assistantMale = body["assistant_gender"] == "male";
    facts.sign = fromUtf8(body["sign"].get<std::string>());
    facts.cycleEnabled = body["cycle_enabled"].get<bool>();
    facts.cycleConfigured = body["cycle_configured"].get<bool>();
    facts.journalEnabled = body["journal_enabled"].get<bool>();
    facts.journalStarted = body["journal_started"].get<bool>();
    facts.lastMessage = fromUtf8(messages.back()["content"].get<std::string>()).trimmed();
    // Tested after trimming, so a message of spaces or line breaks alone is refused too.
    if (facts.lastMessage.isEmpty())
        reject(QStringLiteral("The user's message is empty"));
    return facts;
}

// A case-sensitive substring search: the caller passes lower-cased text and the stems are lower
// case. A stem also matches inside a longer word, as "работ" does in "заработок".
bool mentions(const QString& text, std::initializer_list<const char16_t*> stems) {
    for (const char16_t* stem : stems) {
        if (text.contains(QStringView(stem)))
            return true;
    }
    return false;
}

// Topics are tried from top to bottom and the first match wins, so their order is part of the
// behaviour. "Устал на работе" holds stems of two topics and gets the work answer, because that
// test comes first. Thanks and greetings come last, so "Привет, что с гороскопом?" is answered
// about the horoscope.
QString topicAnswer(const Facts& facts) {
    const QString text = facts.lastMessage.toLower();
    const bool male = facts.assistantMale;
    const QString sign = signTitle(facts.sign);
    if (mentions(text, {u"цикл", u"месячн", u"овуляц", u"пмс"})) {
        // The enabled flag is tested before the configured one, so a configured calendar in a
        // disabled module still gets the advice to enable it.
        if (!facts.cycleEnabled)
            return QStringLiteral("Про цикл удобнее говорить с календарём под рукой: включите "
                                  "модуль «Цикл» в профиле, и я буду учитывать его в советах.");
        if (!facts.cycleConfigured)
            return QStringLiteral("Календарь цикла уже включён, но ещё не настроен. Укажите дату "
                                  "начала и длину цикла — тогда подсказки станут точнее.");
        return QStringLiteral("Я вижу, что календарь цикла у вас настроен. Прислушайтесь к себе: "
                              "в разные фазы нормально, что сил и настроения бывает по-разному.");
    }
    if (mentions(text, {u"работ", u"начальн", u"собеседов", u"карьер", u"ваканс", u"коллег"}))
        return QStringLiteral("Про работу: попробуйте разделить задачу на один ближайший шаг и "
                              "всё остальное. Первый шаг сделайте сегодня, остальное подождёт. "
                              "Если хотите, можем вместе продумать разговор или отклик.");
    if (mentions(text, {u"любов", u"парн", u"отношен", u"свидан", u"муж", u"расстал"}))
        return QStringLiteral("В отношениях сейчас важнее всего честность с собой. Что вы "
                              "чувствуете на самом деле, если убрать ожидания других?");
    if (mentions(text, {u"устал", u"грустн", u"тревож", u"плохо", u"не могу", u"одинок"}))
        return QStringLiteral("Я рядом и внимательно слушаю. Позвольте себе паузу: стакан воды, "
                              "несколько спокойных вдохов, "
                              "короткая прогулка. Если тяжело долго, стоит поговорить с близким "
                              "человеком или специалистом.");
    if (mentions(text, {u"гороскоп", u"прогноз", u"знак", u"звёзд", u"звезд"}))
        return sign.isEmpty()
                   ? QStringLiteral("Прогноз дня ждёт вас на экране «Сегодня».")
                   : QStringLiteral("Для знака %1 сегодняшний прогноз уже на экране «Сегодня». "
                                    "Главное в нём — не торопиться и выбрать одно важное дело.")
                         .arg(sign);
    if (mentions(text, {u"дневник", u"запис"})) {
        if (!facts.journalEnabled)
            return QStringLiteral("Можно включить личный дневник в профиле — записи помогают "
                                  "заметить, что на самом деле влияет на настроение.");
        return facts.journalStarted
                   ? QStringLiteral("Здорово, что вы уже ведёте дневник. Перечитайте последнюю "
                                    "запись: что бы вы сказали себе сейчас?")
                   : QStringLiteral("Дневник включён, но пока пуст. Начните с одной фразы о "
                                    "том, что сегодня порадовало.");
    }
    if (mentions(text, {u"спасибо", u"благодар"}))
        return male ? QStringLiteral("Всегда рад помочь!") : QStringLiteral("Всегда рада помочь!");
    if (mentions(text, {u"привет", u"здравств", u"добрый"}))
        return (male ? QStringLiteral("Рад") : QStringLiteral("Рада")) +
               QStringLiteral(" вас видеть! Расскажите, как проходит день и что сейчас "
                              "занимает мысли.");
    // Reached when no stem matched, so every valid message gets some answer.
    return (male ? QStringLiteral("Я услышал") : QStringLiteral("Я услышала")) +
           QStringLiteral(" вас. Давайте разберёмся вместе: что в этой ситуации для вас сейчас "
                          "важнее всего?");
}

QString composeReply(const Facts& facts) {
    // Folds line breaks and runs of spaces into single spaces, so the quotation stays on one line.
    QString quoted = facts.lastMessage.simplified();
    // A text of 60 UTF-16 units is quoted whole; one of 61 is cut to 57 plus the ellipsis, 58 in
    // all.
    if (quoted.size() > 60)
        quoted = quoted.left(57) + QStringLiteral("…");
    QString reply = facts.name.isEmpty() ? QStringLiteral("Здравствуйте!")
                                         : QStringLiteral("%1, здравствуйте!").arg(facts.name);
    if (!facts.assistantName.isEmpty())
        reply += QStringLiteral(" Это %1.").arg(facts.assistantName);
    reply += QStringLiteral(" Вы пишете: «%1».\n\n").arg(quoted) + topicAnswer(facts);
    return reply;
}

} // namespace

HttpResponse ChatEndpoint::handle(const HttpRequest& request) {
    const nlohmann::ordered_json body = requestObject(request);
    const Facts facts = readFacts(body);
    const QString installation = fromUtf8(body["installation_id"].get<std::string>());
    // Only the check trims; the usage table is keyed by the id exactly as sent.
    if (installation.trimmed().isEmpty())
        reject(QStringLiteral("\"installation_id\" must not be empty"));

    // A new installation gets a default entry whose null day differs from today, so the check
    // below initialises it as well. The same check resets the count on the first request of a new
    // local day, without a timer.
    Usage& usage = m_usage[installation];
    const QDate today = QDate::currentDate();
    if (usage.day != today)
        usage = Usage{today, 0};
    // With a limit of 3, the first three requests raise the count to 3 and the fourth gets 429.
    // Refused requests are not counted.
    if (usage.replies >= m_dailyLimit)
        return jsonResponse(429, {{"detail", "Daily message limit reached"}});
    ++usage.replies;
    return jsonResponse(200, {{"reply", utf8(composeReply(facts))}});
}

} // namespace mirava
