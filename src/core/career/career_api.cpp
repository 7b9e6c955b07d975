/*
 * Sends the career requests and turns their answers into plain values. Each call builds a query or
 * a JSON body, passes it through the shared GET or POST helper, and gets back a JSON object that
 * has already been checked for status, encoding, nesting and form. The calls then read their
 * members leniently: a missing list is empty and a missing flag is false. Login addresses are only
 * built here, not requested.
 */
#include "career/career_api.h"

#include "career/application_draft_json.h"
#include "career/career_http_error.h"
#include "career/career_vacancy_json.h"
#include "net/json_nesting.h"
#include "net/request_errors.h"
#include "net/strict_utf8.h"
#include "net/url_encoding.h"

#include <nlohmann/json.hpp>

namespace mirava {
namespace {

const QByteArray jsonMediaType = QByteArrayLiteral("application/json");

// A 2xx answer's JSON object. The body of any other answer is not read.
nlohmann::ordered_json decodeAnswer(const HttpResponse& response) {
    // A 204 passes this test but still fails below, since an empty body is not JSON.
    if (response.statusCode < 200 || response.statusCode > 299)
        throw CareerHttpError(response.statusCode);
    const std::string text = decodeUtf8Strictly(response.body).toStdString();
    // Checked on the raw text, so that JSON nested too deeply is refused before a document is
    // built from it.
    if (!isJsonNestingWithinLimit(text))
        throw FormatError(QStringLiteral("Career API returned JSON nested too deeply"));
    // The last argument turns parser exceptions off; a syntax error gives a discarded value, which
    // becomes a FormatError like the other bad bodies.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded())
        throw FormatError(QStringLiteral("Career API returned malformed JSON"));
    // Valid JSON such as [] or null stops here, so callers can look up members without checking
    // the type again.
    if (!json.is_object())
        throw FormatError(QStringLiteral("Career API returned invalid JSON"));
    return json;
}

} // namespace

CareerApi::CareerApi(ServiceConfig service, RequestLimits limits)
    : m_service(std::move(service)), m_limits(limits) {
    // These endpoints take no access token; keep none where it can't leak.
    m_service.accessToken.clear();
}

QString CareerApi::baseUrl() const {
    return m_service.apiBaseUrl();
}

// Base and path are joined as plain text, so a path has to begin with a slash.
QUrl CareerApi::address(const QString& path, const Query& query) const {
    QUrl url(baseUrl() + path);
    url.setQuery(queryString(query));
    return url;
}

QCoro::Task<nlohmann::ordered_json> CareerApi::get(QString path, Query query) const {
    HttpRequest request;
    request.url = address(path, query);
    request.headers.append({QByteArrayLiteral("accept"), jsonMediaType});
    // Nothing after this wait touches a member; the decoding works on the local response alone.
    const HttpResponse response = co_await sendHttpRequest(m_service, std::move(request), m_limits);
    co_return decodeAnswer(response);
}

// Always posts to the draft endpoint; another POST endpoint would need the path as a parameter.
QCoro::Task<nlohmann::ordered_json> CareerApi::post(nlohmann::ordered_json body) const {
    HttpRequest request;
    request.method = QByteArrayLiteral("POST");
    request.url = QUrl(baseUrl() + QString::fromUtf16(career_paths::draft));
    request.headers.append(
        {QByteArrayLiteral("content-type"), QByteArrayLiteral("application/json; charset=utf-8")});
    request.headers.append({QByteArrayLiteral("accept"), jsonMediaType});
    // Compact output with non-ASCII text left as UTF-8, matching the charset declared above.
    // Invalid UTF-8 would be written as the replacement character instead of making dump() throw.
    request.body = QByteArray::fromStdString(
        body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    const HttpResponse response = co_await sendHttpRequest(m_service, std::move(request), m_limits);
    co_return decodeAnswer(response);
}

QCoro::Task<QList<CareerVacancy>> CareerApi::vacancies(QString text) const {
    Query query;
    query.append({QStringLiteral("text"), text});
    query.append({QStringLiteral("page"), QStringLiteral("1")});
    const nlohmann::ordered_json answer =
        co_await get(QString::fromUtf16(career_paths::vacancies), std::move(query));
    QList<CareerVacancy> result;
    // The iterator points into the answer, which therefore stays in a named local until the loop
    // is done. A missing or non-array "items" counts as no vacancies, not as an error.
    const auto items = answer.find("items");
    if (items == answer.end() || !items->is_array())
        co_return result;
    for (const nlohmann::ordered_json& item : *items) {
        // Other elements are skipped: an object, null and a string give a list of one vacancy.
        if (item.is_object())
            result.append(careerVacancyFromJson(item));
    }
    co_return result;
}

QCoro::Task<bool> CareerApi::connected(QString path, QString installId) const {
    Query query;
    query.append({QStringLiteral("installation_id"), installId});
    const nlohmann::ordered_json answer = co_await get(std::move(path), std::move(query));
    const auto value = answer.find("connected");
    // The type is tested before get<bool>(), which throws for a value that is not a boolean. The
    // string "true" and the number 1 both count as not connected, while HTTP and format errors
    // still reach the caller as exceptions.
    co_return value != answer.end() && value->is_boolean() && value->get<bool>();
}

QCoro::Task<bool> CareerApi::hhConnected(QString installId) const {
    return connected(QString::fromUtf16(career_paths::hhStatus), std::move(installId));
}

QCoro::Task<bool> CareerApi::habrConnected(QString installId) const {
    return connected(QString::fromUtf16(career_paths::habrStatus), std::move(installId));
}

QUrl CareerApi::hhLoginUri(const QString& installId) const {
    return address(QString::fromUtf16(career_paths::hhLogin),
                   {{QStringLiteral("installation_id"), installId}});
}

QUrl CareerApi::habrLoginUri(const QString& installId) const {
    return address(QString::fromUtf16(career_paths::habrLogin),
                   {{QStringLiteral("installation_id"), installId}});
}

// The parameters are taken by value, so the coroutine owns them while it is suspended. Of the
// vacancy only the ID, title and employer are sent, the employer under the key "company".
QCoro::Task<ApplicationDraft> CareerApi::prepareApplication(QString experience, QString installId,
                                                            CareerVacancy vacancy) const {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["installation_id"] = installId.toStdString();
    body["vacancy_id"] = vacancy.id.toStdString();
    body["vacancy_title"] = vacancy.title.toStdString();
    body["company"] = vacancy.employer.toStdString();
    body["experience"] = experience.toStdString();
    const nlohmann::ordered_json answer = co_await post(std::move(body));
    co_return applicationDraftFromJson(answer);
}

} // namespace mirava
