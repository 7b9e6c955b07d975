/*
 * Words service problems for the user and limits how often they are printed. The reporter
 * remembers the kinds it has seen and passes the line on only for a new kind.
 */
#include "service_diagnostics.h"

#include <QSet>
#include <memory>

using namespace Qt::StringLiterals;

namespace mirava {

// Both values go into one arg() call, which fills %1 and %2 in a single pass, so a "%2" inside the
// origin would stay as it is.
QString serviceProblemLine(const ServiceProblem& problem) {
    switch (problem.kind) {
    case ServiceProblem::Kind::CertificateUntrusted:
        return u"The certificate of %1 is not trusted (%2); name a PEM file holding its root "
               "in MIRAVA_CA_CERTIFICATES or \"ca_certificates\" of mirava.json"_s.arg(
                   problem.origin, problem.detail);
    case ServiceProblem::Kind::HostNameMismatch:
        return u"The certificate of %1 is for another host name (%2); check "
               "MIRAVA_SERVICE_ORIGIN or \"service_origin\" of mirava.json"_s.arg(problem.origin,
                                                                                  problem.detail);
    case ServiceProblem::Kind::CertificateRefused:
        return u"The certificate of %1 was refused (%2)"_s.arg(problem.origin, problem.detail);
    case ServiceProblem::Kind::AccessRefused:
        // For this kind the detail is put where the HTTP status belongs.
        return u"The service at %1 refused the access token (HTTP %2); check "
               "MIRAVA_ACCESS_TOKEN or \"access_token\" of mirava.json"_s.arg(problem.origin,
                                                                              problem.detail);
    }
    return {};
}

ServiceProblemReporter serviceProblemPrinter(std::function<void(const QString&)> print) {
    // Shared, because copies of a std::function copy its captures: every copy of the reporter then
    // consults the same set.
    auto printed = std::make_shared<QSet<int>>();
    return [print = std::move(print), printed](const ServiceProblem& problem) {
        const int kind = static_cast<int>(problem.kind);
        // The origin is not part of the key: after an AccessRefused from one origin, an
        // AccessRefused from another prints nothing, while a HostNameMismatch still does.
        if (printed->contains(kind))
            return;
        printed->insert(kind);
        print(serviceProblemLine(problem));
    };
}

} // namespace mirava
