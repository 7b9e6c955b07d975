/*
 * Makes a throw-away TLS identity by running openssl, then loads the two PEM files it wrote into
 * Qt's types. A failure at any step throws, so a returned certificate and key were both readable.
 */
#include "support/test_certificate.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <stdexcept>

namespace mirava {
namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    return file.readAll();
}

} // namespace

TestCertificate TestCertificate::generate(const QString& directory) {
    TestCertificate result;
    result.certificatePath = directory + QStringLiteral("/certificate.pem");
    result.privateKeyPath = directory + QStringLiteral("/key.pem");

    // openssl gets the folder as its working directory and plain file names:
    // on Windows it reads its arguments in the system's code page, which
    // cannot hold every folder name (a Cyrillic user's temporary folder).
    QProcess openssl;
    // Merged, so the exception below can quote what openssl wrote to its error stream.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.setWorkingDirectory(directory);
    // -nodes leaves the key unencrypted, so it loads without a passphrase. The address is also
    // given as an IP subjectAltName, because clients match an address against that entry.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("3650"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
                   QStringLiteral("key.pem"), QStringLiteral("-out"),
                   QStringLiteral("certificate.pem")});
    // Also false when openssl could not be started at all; errorString() then gives the reason.
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0) {
        throw std::runtime_error("openssl failed: " + openssl.errorString().toStdString() + " " +
                                 openssl.readAll().toStdString());
    }

    // Qt reports a parse failure by a null object and not by an error, hence the check that
    // follows. QSsl::Ec has to match the key type asked of openssl.
    result.certificate = QSslCertificate(readAll(result.certificatePath), QSsl::Pem);
    result.privateKey = QSslKey(readAll(result.privateKeyPath), QSsl::Ec, QSsl::Pem);
    if (result.certificate.isNull() || result.privateKey.isNull()) {
        throw std::runtime_error("openssl wrote an unreadable certificate or key");
    }
    return result;
}

const TestCertificate& TestCertificate::shared() {
    // Declared before the certificate, so the folder exists when generate() runs and its files
    // stay until the process ends.
    static QTemporaryDir directory;
    static const TestCertificate certificate = generate(directory.path());
    return certificate;
}

} // namespace mirava
