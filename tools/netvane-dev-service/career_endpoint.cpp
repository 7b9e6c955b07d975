/*
 * Answers vacancy searches, account linking and application drafts from local fixtures. login
 * records a provider and installation pair in m_linked, and status looks up the same pair, so it
 * reports a connection only after a login. Invalid input is thrown as BadRequest with its HTTP
 * status. The draft is put together from fixed sentences, the request's texts and the matching
 * vacancy's requirement.
 */
#include "career_endpoint.h"

#include "fixtures.h"
#include "json_io.h"

#include <QRegularExpression>
#include <nlohmann/json.hpp>

namespace mirava {

namespace {

constexpr int pageSize = 20;

// Null and other non-text values become an empty string, so optional fields need no check by the
// caller.
QString textOf(const nlohmann::ordered_json& value) {
    return value.is_string() ? fromUtf8(value.get<std::string>()) : QString();
}

// Joins the searched fields with spaces so that words from neighbouring fields do not run
// together. The vacancy is const, so the keys used here must exist in the fixture; a null text is
// fine, a missing key is not.
QString searchable(const nlohmann::ordered_json& vacancy) {
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString text = textOf(vacancy["name"]) + u' ' + textOf(vacancy["employer"]["name"]) + u' ' +
                   textOf(vacancy["area"]["name"]) + u' ' +
                   textOf(vacancy["snippet"]["requirement"]) + u' ' +
                   textOf(vacancy["snippet"]["responsibility"]);
    return text.remove(tags).toLower();
}

QString installationId(const HttpRequest& request) {
    const QString id = request.queryValue(QStringLiteral("installation_id")).value_or(QString());
    // Trimming serves only this test. The id is returned as sent, so login and status must receive
    // it with identical spacing.
    if (id.trimmed().isEmpty())
        throw BadRequest{400, QStringLiteral("Query \"installation_id\" is required")};
    return id;
}

QString providerTitle(const QString& provider) {
    // Anything other than "hh" gets the second title.
    return provider == u"hh" ? QStringLiteral("HeadHunter") : QStringLiteral("Habr Career");
}

} // namespace

HttpResponse CareerEndpoint::vacancies(const HttpRequest& request) const {
    const QStringList words = request.queryValue(QStringLiteral("text"))
                                  .value_or(QString())
                                  .toLower()
                                  .split(u' ', Qt::SkipEmptyParts);
    bool pageOk = false;
    const int page =
        request.queryValue(QStringLiteral("page")).value_or(QStringLiteral("1")).toInt(&pageOk);
    if (!pageOk || page < 1)
        throw BadRequest{400, QStringLiteral("Query \"page\" must be a number from 1")};

    nlohmann::ordered_json found = nlohmann::ordered_json::array();
    for (const auto& vacancy : fixture(QStringLiteral("vacancies.json"))["items"]) {
        const QString text = searchable(vacancy);
        // Every word must occur somewhere, also as part of a longer word. Without words the test
        // is true, so an empty search returns all vacancies.
        const bool matches =
            std::all_of(words.cbegin(), words.cend(),
                        [&text](const QString& word) { return text.contains(word); });
        if (matches)
            found.push_back(vacancy);
    }
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    // Pages count from 1: page 3 covers indexes 40 to 59. A page past the end gives empty items,
    // with the totals still filled in.
    const std::size_t first = std::size_t(page - 1) * pageSize;
    for (std::size_t i = first; i < found.size() && i < first + pageSize; ++i)
        items.push_back(found[i]);
    nlohmann::ordered_json answer;
    answer["items"] = items;
    answer["found"] = found.size();
    answer["page"] = page;
    // Rounds up: 41 hits give (41 + 19) / 20 = 3 pages, and no hits give 0.
    answer["pages"] = (found.size() + pageSize - 1) / pageSize;
    return jsonResponse(200, answer);
}

HttpResponse CareerEndpoint::status(const HttpRequest& request, const QString& provider) const {
    const bool connected = m_linked.contains(provider + u'|' + installationId(request));
    return jsonResponse(200, {{"connected", connected}});
}

HttpResponse CareerEndpoint::login(const HttpRequest& request, const QString& provider) {
    const QString id = installationId(request);
    m_linked.insert(provider + u'|' + id);
    const QString page =
        QStringLiteral("<!doctype html><html lang=\"ru\"><meta charset=\"utf-8\">"
                       "<title>%1 подключён</title><body style=\"font-family:sans-serif\">"
                       "<h1>Аккаунт %1 подключён</h1>"
                       "<p>Локальный сервис Netvane связал аккаунт с установкой %2. "
                       "Вернитесь в Mirava — статус обновится автоматически.</p></body></html>")
            .arg(providerTitle(provider), id.toHtmlEscaped());
    return HttpResponse{200, "text/html; charset=utf-8", page.toUtf8(), {}};
}

HttpResponse CareerEndpoint::draft(const HttpRequest& request) const {
    const nlohmann::ordered_json body = requestObject(request);
    static const std::array<const char*, 5> order = {"installation_id", "vacancy_id",
                                                     "vacancy_title", "company", "experience"};
    std::size_t position = 0;
    // ordered_json keeps the members as they were sent, which makes the order testable. The bound
    // is tested first, so a sixth member is rejected before `order` is read past its end.
    for (const auto& [key, value] : body.items()) {
        if (position >= order.size() || key != order[position])
            throw BadRequest{422, QStringLiteral("Expected the members installation_id, "
                                                 "vacancy_id, vacancy_title, company, experience "
                                                 "in this order")};
        if (!value.is_string())
            throw BadRequest{422, QStringLiteral("\"%1\" must be a text").arg(fromUtf8(key))};
        ++position;
    }
    // Catches a body that stops early: four correct members pass the loop but leave position at 4.
    if (position != order.size())
        throw BadRequest{422, QStringLiteral("Expected the members installation_id, vacancy_id, "
                                             "vacancy_title, company, experience in this order")};

    const QString title = textOf(body["vacancy_title"]).trimmed();
    const QString company = textOf(body["company"]).trimmed();
    const QString experience = textOf(body["experience"]).trimmed();
    QString requirement;
    // An unknown id is no error: requirement stays empty and the sentence below ends with a full
    // stop. If ids repeat, the last match counts.
    for (const auto& vacancy : fixture(QStringLiteral("vacancies.json"))["items"]) {
        if (textOf(vacancy["id"]) == textOf(body["vacancy_id"]))
            requirement = textOf(vacancy["snippet"]["requirement"])
                              .remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    }

    const QString companyPart =
        company.isEmpty() ? QString() : QStringLiteral(" в %1").arg(company);
    QString focus =
        QStringLiteral("Поставьте в начало резюме опыт, который ближе всего к роли «%1»")
            .arg(title);
    focus += requirement.isEmpty() ? QStringLiteral(".")
                                   : QStringLiteral(": работодатель ждёт — %1").arg(requirement);
    if (!experience.isEmpty())
        focus += QStringLiteral(" Опирайтесь на подтверждённые факты: %1")
                     .arg(experience.section(u'\n', 0, 2).simplified());

    QString letter = QStringLiteral("Здравствуйте!\n\nМеня заинтересовала вакансия «%1»%2.")
                         .arg(title, companyPart);
    if (!experience.isEmpty())
        letter += QStringLiteral(" Коротко о моём опыте:\n%1\n").arg(experience);
    letter += QStringLiteral("\nБуду рада рассказать подробнее о задачах, которые решала, и о том, "
                             "чем могу быть полезна вашей команде.\n\nС уважением");
    return jsonResponse(200, {{"resume_focus", utf8(focus)}, {"cover_letter", utf8(letter)}});
}

} // namespace mirava
