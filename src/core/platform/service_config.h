#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

namespace mirava {

// Where the maker's service lives and how to authenticate with it. Shared by
// every client of the service. An empty origin means the application runs
// offline: every service call fails at once as unreachable.
struct ServiceConfig {
    QString origin;      // "https://host[:port]", no trailing slash; empty = offline
    QString accessToken; // sent as a bearer token
    QList<QSslCertificate> extraTrustedRoots; // added to the system roots

    bool isOnline() const { return !origin.isEmpty(); }
    // The API base: origin + "/api".
    QString apiBaseUrl() const { return origin + QStringLiteral("/api"); }
};

} // namespace mirava
