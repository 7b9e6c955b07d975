/*
 * Fetches the version file to learn of a newer build, and later passes a chosen download address
 * to the system. The two steps share only the configuration: the address given to install is
 * checked again there, against the same service host, and is not remembered from check.
 */
#include "updates/internal_update_service.h"

#include "net/http_request.h"
#include "platform/url_opener.h"
#include "shell/app_version.h"
#include "updates/version_file.h"

#include <QUrl>

namespace mirava {
namespace {

// A free coroutine: it owns copies of everything it uses, so the service
// object may go while it runs.
QCoro::Task<std::optional<NetvaneInternalUpdate>> checkVersionFile(ServiceConfig service,
                                                                   RequestLimits limits) {
    // Taken before the request because `service` is moved into the call below and can't be read
    // afterwards.
    const QString serviceHost = QUrl(service.origin).host();
    HttpRequest request;
    request.url = QUrl(service.origin + QString::fromUtf16(versionFilePath));
    const HttpResponse response =
        co_await sendHttpRequest(std::move(service), std::move(request), limits);
    if (response.statusCode != 200) {
        co_return std::nullopt;
    }
    co_return decodeVersionFile(response.body, serviceHost, appBuildNumber);
}

} // namespace

// The text for what() starts with the same code that code() returns; message() carries the wording
// for the user.
UpdateInstallError::UpdateInstallError()
    : std::runtime_error("update_download_failed: the system could not open the download") {}

QString UpdateInstallError::code() const {
    return QStringLiteral("update_download_failed");
}

QString UpdateInstallError::message() const {
    return QStringLiteral("Не удалось открыть загрузку обновления.");
}

InternalUpdateService::InternalUpdateService(ServiceConfig service,
                                             std::shared_ptr<UrlOpener> opener,
                                             RequestLimits limits)
    : m_service(std::move(service)), m_opener(std::move(opener)), m_limits(limits) {}

// Not a coroutine itself: the members are copied into the arguments during this call, so the
// returned task never refers to `this`.
QCoro::Task<std::optional<NetvaneInternalUpdate>> InternalUpdateService::check() const {
    return checkVersionFile(m_service, m_limits);
}

void InternalUpdateService::install(const QString& url) const {
    // Only an address that passed the version file's check ever reaches the
    // system, whoever asks.
    const QString serviceHost = QUrl(m_service.origin).host();
    // The order matters: the opener is dereferenced only after the null test and called only once
    // the address has passed.
    if (!m_opener || !isAllowedUpdateAddress(url, serviceHost) ||
        !openWebAddress(*m_opener, QUrl(url, QUrl::StrictMode))) {
        throw UpdateInstallError();
    }
}

} // namespace mirava
