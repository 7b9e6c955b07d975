/*
 * Gives the service a TLS configuration built from a certificate and key kept in the data folder.
 * If either file is missing, both are made anew with openssl in a temporary folder and then moved
 * into place. Fresh or old, the pair is read back from disk and checked before use, so both cases
 * take the same path. Failures leave as std::runtime_error through fail().
 */
#include "tls_setup.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <stdexcept>

namespace mirava {

namespace {

// One minute, in milliseconds, so that a stuck openssl cannot block the start forever.
constexpr int opensslLimitMs = 60'000;

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

// Runs openssl directly (no shell) into a temporary folder beside the final
// files, then moves both files into place, so that an interrupted start never
// leaves half a pair behind.
void createCertificate(const QString& folder, const QString& certPath, const QString& keyPath) {
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        fail(QStringLiteral("the openssl program was not found on PATH"));
    // Placed inside the target folder so that the later moves stay on one file system and are
    // plain renames. QTemporaryDir deletes the folder and what is left in it when the function
    // returns or throws.
    QTemporaryDir work(folder + QStringLiteral("/creating-XXXXXX"));
    if (!work.isValid())
        fail(QStringLiteral("cannot create a temporary folder in %1").arg(folder));
    const QString newKey = work.filePath(QStringLiteral("key.pem"));
    const QString newCert = work.filePath(QStringLiteral("cert.pem"));
    // "-nodes" leaves the key without a passphrase, since it is loaded later without one. The
    // address also stands in subjectAltName because current TLS clients check that entry and not
    // the common name.
    const QStringList arguments = {QStringLiteral("req"),
                                   QStringLiteral("-x509"),
                                   QStringLiteral("-newkey"),
                                   QStringLiteral("ec"),
                                   QStringLiteral("-pkeyopt"),
                                   QStringLiteral("ec_paramgen_curve:prime256v1"),
                                   QStringLiteral("-nodes"),
                                   QStringLiteral("-days"),
                                   QStringLiteral("3650"),
                                   QStringLiteral("-subj"),
                                   QStringLiteral("/CN=127.0.0.1"),
                                   QStringLiteral("-addext"),
                                   QStringLiteral("subjectAltName=IP:127.0.0.1"),
                                   QStringLiteral("-keyout"),
                                   QStringLiteral("key.pem"),
                                   QStringLiteral("-out"),
                                   QStringLiteral("cert.pem")};
    // The temporary folder as the working directory and plain file names: on
    // Windows openssl reads its arguments in the system's code page, which
    // cannot hold every folder name.
    QProcess process;
    // openssl writes its complaints to stderr; merging the channels lets the error message below
    // include them.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(work.path());
    process.start(openssl, arguments);
    // Also covers a program that could not be started, as waitForFinished() then returns false.
    if (!process.waitForFinished(opensslLimitMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        fail(QStringLiteral("openssl could not create the certificate: %1")
                 .arg(QString::fromLocal8Bit(process.readAll()).trimmed()));
    }
    // The key is limited to its owner before it appears under its final name.
    QFile::setPermissions(newKey, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // QFile::rename does not overwrite, so neither target may exist; ensureServiceCertificate
    // removes both beforehand. If only the key gets moved, the next start finds the certificate
    // missing and makes a new pair.
    if (!QFile::rename(newKey, keyPath) || !QFile::rename(newCert, certPath))
        fail(QStringLiteral("cannot move the new certificate into %1").arg(folder));
}

} // namespace

ServiceCertificate ensureServiceCertificate(const QString& dataDir) {
    const QString folder = dataDir + QStringLiteral("/tls");
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("cannot create %1").arg(folder));
    ServiceCertificate result;
    result.certificatePath = folder + QStringLiteral("/service-cert.pem");
    result.keyPath = folder + QStringLiteral("/service-key.pem");
    // A certificate is useless without its own key, so when one of them is missing the other is
    // removed too and both are created together.
    if (!QFile::exists(result.certificatePath) || !QFile::exists(result.keyPath)) {
        QFile::remove(result.certificatePath);
        QFile::remove(result.keyPath);
        createCertificate(folder, result.certificatePath, result.keyPath);
    }

    const QList<QSslCertificate> certificates =
        QSslCertificate::fromData(readFile(result.certificatePath), QSsl::Pem);
    // Only an elliptic-curve key in PEM form is accepted. An RSA key put there by hand gives a
    // null key and ends in the error below.
    const QSslKey key(readFile(result.keyPath), QSsl::Ec, QSsl::Pem);
    if (certificates.isEmpty() || key.isNull())
        fail(QStringLiteral("the certificate or key in %1 cannot be read; delete both to "
                            "have them created again")
                 .arg(folder));

    result.configuration = QSslConfiguration::defaultConfiguration();
    // Only the first certificate in the file is presented to clients.
    result.configuration.setLocalCertificate(certificates.first());
    result.configuration.setPrivateKey(key);
    // Clients are not asked for a certificate of their own; the API identifies callers by the
    // bearer token.
    result.configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return result;
}

} // namespace mirava
