#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

namespace mirava {

// A self-signed EC P-256 certificate for the address 127.0.0.1 with its key,
// made by the `openssl` program.
struct TestCertificate {
    QSslCertificate certificate;
    QSslKey privateKey;
    QString certificatePath; // PEM file
    QString privateKeyPath;  // PEM file

    // Creates a new certificate in `directory`; throws std::runtime_error
    // when openssl fails.
    static TestCertificate generate(const QString& directory);
    // One certificate per test process, made on first use.
    static const TestCertificate& shared();
};

} // namespace mirava
