#pragma once

#include "net/request_limits.h"
#include "platform/service_config.h"
#include "updates/netvane_internal_update.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

namespace mirava {

class UrlOpener;

// The version file client's limits: 8 s to connect, 10 s for the answer to
// begin, then the usual time for a small JSON body.
inline constexpr RequestLimits internalUpdateLimits{std::chrono::seconds(8),
                                                    std::chrono::seconds(10),
                                                    std::chrono::seconds(20), smallAnswerMaxBytes};

// The download could not be handed to the system.
class UpdateInstallError : public std::runtime_error {
public:
    UpdateInstallError();

    // "update_download_failed"
    QString code() const;
    // The message the user is shown.
    QString message() const;
};

// Looks for a newer build on the service and hands its download to the
// system's URL opener.
class InternalUpdateService {
public:
    InternalUpdateService(ServiceConfig service, std::shared_ptr<UrlOpener> opener,
                          RequestLimits limits = internalUpdateLimits);

    // GETs the version file over a client of its own, torn down when the
    // request ends, and gives the update it announces (version_file.h); none
    // when the status is not 200. Network failures, time-outs and a malformed
    // file are thrown (request_errors.h).
    QCoro::Task<std::optional<NetvaneInternalUpdate>> check() const;

    // Hands `url` to the opener. Throws UpdateInstallError when the address
    // is not an allowed download address on the service host, when there is
    // no opener, or when the opener reports that it could not open it.
    void install(const QString& url) const;

private:
    ServiceConfig m_service;
    std::shared_ptr<UrlOpener> m_opener;
    RequestLimits m_limits;
};

} // namespace mirava
