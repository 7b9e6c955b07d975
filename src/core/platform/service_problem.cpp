/*
 * Turns a list of TLS verification errors into one problem to tell the user about, and passes
 * problems to a single process-wide callback. The callback lives in one static that both the
 * setter and the reporting function reach without locking, so they must run on the same thread.
 * tlsProblem returns its result without reporting it.
 */
#include "platform/service_problem.h"

#include <algorithm>

namespace mirava {
namespace {

ServiceProblemReporter& installedReporter() {
    static ServiceProblemReporter reporter;
    return reporter;
}

bool isUntrustedChain(QSslError::SslError error) {
    switch (error) {
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::CertificateUntrusted:
    case QSslError::InvalidCaCertificate:
        return true;
    default:
        return false;
    }
}

} // namespace

void setServiceProblemReporter(ServiceProblemReporter reporter) {
    installedReporter() = std::move(reporter);
}

void reportServiceProblem(const ServiceProblem& problem) {
    // An empty std::function tests false, so a problem reported before a reporter is installed is
    // dropped instead of throwing std::bad_function_call.
    if (const ServiceProblemReporter& reporter = installedReporter())
        reporter(problem);
}

std::optional<ServiceProblem> tlsProblem(const QString& origin, const QList<QSslError>& errors) {
    if (errors.isEmpty())
        return std::nullopt;
    // A certificate nobody vouches for says nothing about its host name, so
    // an untrusted chain is named first.
    const auto find = [&errors](auto predicate) {
        return std::find_if(errors.cbegin(), errors.cend(), predicate);
    };
    if (const auto it = find([](const QSslError& e) { return isUntrustedChain(e.error()); });
        it != errors.cend())
        return ServiceProblem{ServiceProblem::Kind::CertificateUntrusted, origin,
                              it->errorString()};
    // CertificateExpired followed by HostNameMismatch gives HostNameMismatch, whatever their
    // order; CertificateExpired alone falls through to CertificateRefused below.
    if (const auto it =
            find([](const QSslError& e) { return e.error() == QSslError::HostNameMismatch; });
        it != errors.cend())
        return ServiceProblem{ServiceProblem::Kind::HostNameMismatch, origin, it->errorString()};
    return ServiceProblem{ServiceProblem::Kind::CertificateRefused, origin,
                          errors.constFirst().errorString()};
}

} // namespace mirava
