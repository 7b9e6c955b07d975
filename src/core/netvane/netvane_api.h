#pragma once

#include "net/http_request.h"
#include "net/request_limits.h"
#include "platform/service_config.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>

namespace mirava {

// A non-success answer of the service, carrying the reason it gave.
class NetvaneApiException : public std::runtime_error {
public:
    explicit NetvaneApiException(const QString& message);
    QString message() const;
};

// Endpoint paths below the API base.
namespace netvane_paths {
inline constexpr char16_t horoscopePrefix[] = u"/mirava/horoscope/";
inline constexpr char16_t client[] = u"/mirava/client";
inline constexpr char16_t configPrefix[] = u"/mirava/config/";
inline constexpr char16_t refresh[] = u"/mirava/refresh";
inline constexpr char16_t event[] = u"/mirava/event";
inline constexpr char16_t chat[] = u"/mirava/chat";
} // namespace netvane_paths

// The client of the maker's service: authenticated JSON requests below
// `baseUrl`, each over a client of its own, within its limits (time to
// connect, to the response headers and to the whole body; the size of a
// small JSON answer).
class NetvaneApi {
public:
    static constexpr RequestLimits defaultLimits{std::chrono::seconds(12), std::chrono::seconds(20),
                                                 std::chrono::seconds(20), smallAnswerMaxBytes};

    explicit NetvaneApi(ServiceConfig config, RequestLimits limits = defaultLimits);

    QString baseUrl() const;
    QString accessToken() const;
    const ServiceConfig& config() const { return m_config; }

    QCoro::Task<nlohmann::ordered_json> get(QString path,
                                            std::optional<QString> installationId = {}) const;
    QCoro::Task<nlohmann::ordered_json> post(QString path, nlohmann::ordered_json body,
                                             std::optional<QString> installationId = {}) const;
    QCoro::Task<> trackMiravaEvent(QString event, QString installationId,
                                   std::optional<QString> phone,
                                   nlohmann::ordered_json details) const;

    // Turns an answer into its JSON object: a 2xx answer must carry an
    // object (FormatError otherwise); any other status raises
    // NetvaneApiException with the reason the service gave. A body that is
    // not UTF-8 is a FormatError.
    static nlohmann::ordered_json decode(const HttpResponse& response);

private:
    ServiceConfig m_config;
    RequestLimits m_limits;
};

} // namespace mirava
