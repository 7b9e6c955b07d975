#pragma once

#include <QList>
#include <QSslError>
#include <QString>
#include <functional>
#include <optional>

namespace mirava {

// A failure that settings or the service's set-up must fix, rather than a
// passing network fault: the user is told once, on the command line.
struct ServiceProblem {
    enum class Kind {
        CertificateUntrusted, // no trusted root vouches for the certificate
        HostNameMismatch,     // the certificate names another host
        CertificateRefused,   // any other verification failure (expired, revoked, ...)
        AccessRefused,        // the service answered 401 or 403 to the access token
    };

    Kind kind;
    QString origin; // "https://host[:port]" of the request
    QString detail; // the TLS error, or the HTTP status; never a credential
};

using ServiceProblemReporter = std::function<void(const ServiceProblem&)>;

// Where service problems go, like a message handler: the application
// installs one reporter for the whole process (UI thread only); without one
// they go nowhere.
void setServiceProblemReporter(ServiceProblemReporter reporter);
void reportServiceProblem(const ServiceProblem& problem);

// The problem behind a TLS handshake that failed with `errors`; none when
// there are no verification errors to name.
std::optional<ServiceProblem> tlsProblem(const QString& origin, const QList<QSslError>& errors);

} // namespace mirava
