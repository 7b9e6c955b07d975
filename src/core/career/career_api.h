#pragma once

#include "career/application_draft.h"
#include "career/career_vacancy.h"
#include "net/http_request.h"
#include "net/request_limits.h"
#include "platform/service_config.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>
#include <chrono>
#include <nlohmann/json_fwd.hpp>
#include <utility>

namespace mirava {

// Paths of the career endpoints below the API base.
namespace career_paths {
inline constexpr char16_t vacancies[] = u"/career/habr/vacancies";
inline constexpr char16_t hhStatus[] = u"/career/hh/status";
inline constexpr char16_t habrStatus[] = u"/career/habr/status";
inline constexpr char16_t draft[] = u"/career/applications/draft";
inline constexpr char16_t hhLogin[] = u"/auth/hh/login";
inline constexpr char16_t habrLogin[] = u"/auth/habr/login";
} // namespace career_paths

// The largest answer of the career endpoints: a page of vacancies with their
// snippets.
inline constexpr qint64 careerAnswerMaxBytes = 1024 * 1024;

// The client of the career endpoints of the maker's service. Unlike
// NetvaneApi it sends no access token and no installation header (the
// installation ID travels in the query or the body), reads no error body and
// fails with plain errors: CareerHttpError for a status outside 2xx,
// FormatError for a body that is not UTF-8 or not a JSON object, and the
// network and time-out errors of sendHttpRequest. Every request has an HTTP
// client of its own; nothing is retried. A request is built before its first
// wait, so the client may be dropped while requests are in flight.
class CareerApi {
public:
    // Connecting may take 12 seconds; the response headers and then the body
    // must each arrive within 20 seconds, so a hung service can't keep the
    // career screen busy for ever.
    static constexpr RequestLimits defaultLimits{std::chrono::seconds(12), std::chrono::seconds(20),
                                                 std::chrono::seconds(20), careerAnswerMaxBytes};

    explicit CareerApi(ServiceConfig service, RequestLimits limits = defaultLimits);

    // The API base: the service origin followed by "/api".
    QString baseUrl() const;

    // Vacancies of Habr Career matching `text` (sent even when empty), first
    // page; the object elements of the answer's "items", in order.
    QCoro::Task<QList<CareerVacancy>> vacancies(QString text) const;
    // Whether the service has a HeadHunter (Habr Career) account linked to
    // the installation: true only for the JSON value true of "connected".
    QCoro::Task<bool> hhConnected(QString installId) const;
    QCoro::Task<bool> habrConnected(QString installId) const;
    // The browser addresses that start linking an account to the installation.
    QUrl hhLoginUri(const QString& installId) const;
    QUrl habrLoginUri(const QString& installId) const;
    // Has the service draft an application for `vacancy` from the facts the
    // user confirmed.
    QCoro::Task<ApplicationDraft> prepareApplication(QString experience, QString installId,
                                                     CareerVacancy vacancy) const;

private:
    using Query = QList<std::pair<QString, QString>>;

    QUrl address(const QString& path, const Query& query) const;
    QCoro::Task<nlohmann::ordered_json> get(QString path, Query query) const;
    QCoro::Task<nlohmann::ordered_json> post(nlohmann::ordered_json body) const;
    QCoro::Task<bool> connected(QString path, QString installId) const;

    ServiceConfig m_service;
    RequestLimits m_limits;
};

} // namespace mirava
