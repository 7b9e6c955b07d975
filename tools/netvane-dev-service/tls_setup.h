#pragma once

#include <QSslConfiguration>
#include <QString>

namespace mirava {

// The service's own certificate: a self-signed EC P-256 certificate for the
// address 127.0.0.1, kept in "<data dir>/tls/".
struct ServiceCertificate {
    QString certificatePath;
    QString keyPath;
    QSslConfiguration configuration;
};

// Loads the certificate from the data folder, creating it with the `openssl`
// program on first start. Throws std::runtime_error when that fails.
ServiceCertificate ensureServiceCertificate(const QString& dataDir);

} // namespace mirava
