/*
 * Sends authorized JSON requests and turns the answers into JSON objects or exceptions. get and
 * post build a request from the stored settings, then hand it to sendAndDecode, which awaits the
 * transfer, reports a refused token and passes the answer to decode. trackMiravaEvent goes through
 * post and drops the decoded answer. Errors thrown while sending pass through to the awaiting
 * caller unchanged; decode adds its own for an unusable body or a status outside 2xx.
 */
#include "netvane/netvane_api.h"

#include "net/json_text.h"
#include "net/request_errors.h"
#include "net/strict_utf8.h"
#include "platform/service_problem.h"

#include <nlohmann/json.hpp>

namespace mirava {
namespace {

// Counted in UTF-16 units. It cuts only a raw body used as the message, not a "detail" or "error"
// reason.
constexpr qsizetype maxBodyMessageLength = 240;

HttpRequest authorizedRequest(const ServiceConfig& config, const QString& path) {
    HttpRequest request;
    request.url = QUrl(config.apiBaseUrl() + path);
    request.headers.append({QByteArrayLiteral("authorization"),
                            QByteArrayLiteral("Bearer ") + config.accessToken.toUtf8()});
    return request;
}

// An absent or blank id adds no header at all, rather than an empty one.
void addInstallationHeader(HttpRequest& request, const std::optional<QString>& installationId) {
    const QString trimmed = installationId.value_or(QString()).trimmed();
    if (!trimmed.isEmpty()) {
        request.headers.append({QByteArrayLiteral("X-Mirava-Installation-ID"), trimmed.toUtf8()});
    }
}

// Whether the status says the access token was refused. The configuration
// endpoint answers 403 about the client's access state instead, which is the
// service's word, not a fault of the settings.
bool refusesToken(int statusCode, const QString& path) {
    return statusCode == 401 ||
           (statusCode == 403 && !path.startsWith(QString::fromUtf16(netvane_paths::configPrefix)));
}

// The parameters are taken by value so that the coroutine owns them across the suspension.
QCoro::Task<nlohmann::ordered_json> sendAndDecode(ServiceConfig config, QString path,
                                                  HttpRequest request, RequestLimits limits) {
    // Copied first, because `config` is moved from in the next statement.
    const QString origin = config.origin;
    const HttpResponse response =
        co_await sendHttpRequest(std::move(config), std::move(request), limits);
    // Reporting does not replace the failure: decode still throws for this status.
    if (refusesToken(response.statusCode, path))
        reportServiceProblem(ServiceProblem{ServiceProblem::Kind::AccessRefused, origin,
                                            QString::number(response.statusCode)});
    co_return NetvaneApi::decode(response);
}

} // namespace

NetvaneApiException::NetvaneApiException(const QString& message)
    : std::runtime_error(message.toStdString()) {}

QString NetvaneApiException::message() const {
    return QString::fromStdString(what());
}

NetvaneApi::NetvaneApi(ServiceConfig config, RequestLimits limits)
    : m_config(std::move(config)), m_limits(limits) {}

QString NetvaneApi::baseUrl() const {
    return m_config.apiBaseUrl();
}

QString NetvaneApi::accessToken() const {
    return m_config.accessToken;
}

// The requests are built before the first suspension, so a caller may drop
// this client while a request is in flight.
QCoro::Task<nlohmann::ordered_json> NetvaneApi::get(QString path,
                                                    std::optional<QString> installationId) const {
    HttpRequest request = authorizedRequest(m_config, path);
    addInstallationHeader(request, installationId);
    co_return co_await sendAndDecode(m_config, std::move(path), std::move(request), m_limits);
}

QCoro::Task<nlohmann::ordered_json> NetvaneApi::post(QString path, nlohmann::ordered_json body,
                                                     std::optional<QString> installationId) const {
    HttpRequest request = authorizedRequest(m_config, path);
    request.method = QByteArrayLiteral("POST");
    request.headers.append(
        {QByteArrayLiteral("content-type"), QByteArrayLiteral("application/json")});
    addInstallationHeader(request, installationId);
    // Even an empty object is sent as "{}", so the body is not empty and does go out. Invalid
    // UTF-8 in a string is replaced instead of making dump throw.
    request.body = QByteArray::fromStdString(
        body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    co_return co_await sendAndDecode(m_config, std::move(path), std::move(request), m_limits);
}

QCoro::Task<> NetvaneApi::trackMiravaEvent(QString event, QString installationId,
                                           std::optional<QString> phone,
                                           nlohmann::ordered_json details) const {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["event"] = event.toStdString();
    body["installation_id"] = installationId.toStdString();
    body["platform"] = "windows";
    body["app_version"] = MIRAVA_VERSION_TEXT;
    // A missing or blank phone leaves the member out of the event.
    const QString trimmedPhone = phone.value_or(QString()).trimmed();
    if (!trimmedPhone.isEmpty()) {
        body["phone"] = trimmedPhone.toStdString();
    }
    // Details that are null, empty or not an object are dropped without an error.
    if (details.is_object() && !details.empty()) {
        body["details"] = std::move(details);
    }
    // The installation id travels in the body here; no header is set, as post gets no id. Failures
    // still reach whoever awaits this task.
    co_await post(QString::fromUtf16(netvane_paths::event), std::move(body));
}

nlohmann::ordered_json NetvaneApi::decode(const HttpResponse& response) {
    // Decoded before the status is looked at, so an error answer with invalid UTF-8 raises
    // FormatError, not NetvaneApiException.
    const QString text = decodeUtf8Strictly(response.body);
    std::optional<nlohmann::ordered_json> object = parseJsonObject(text);
    if (response.statusCode >= 200 && response.statusCode <= 299) {
        if (!object) {
            throw FormatError(QStringLiteral("Netvane returned invalid JSON"));
        }
        return std::move(*object);
    }
    if (object) {
        // "detail" wins over "error", and a null counts as absent: {"detail":null,"error":"busy"}
        // gives "busy". A reason that is an array or object is shown as its JSON text.
        for (const char* key : {"detail", "error"}) {
            const auto it = object->find(key);
            if (it != object->end() && !it->is_null()) {
                throw NetvaneApiException(jsonTextForm(*it));
            }
        }
    }
    // Reached when the body is no JSON object or names no reason, for example an HTML or plain
    // text error page.
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty()) {
        throw NetvaneApiException(trimmed.left(maxBodyMessageLength));
    }
    // Only a blank body gets here; status 503 then reads "Netvane service error (503)".
    throw NetvaneApiException(
        QStringLiteral("Netvane service error (%1)").arg(response.statusCode));
}

} // namespace mirava
