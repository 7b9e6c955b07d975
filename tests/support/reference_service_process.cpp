/*
 * Runs the service as a child process, learns its ports and certificate path from the lines it
 * prints, and steers it through its admin listener over plain HTTP. The constructor returns only
 * once the API port is known, so the other methods can rely on it. Admin calls carry the token
 * given at the start and block in a local event loop until answered. The service ends either
 * through stop(), which reports how it went, or by being killed in the destructor.
 */
#include "support/reference_service_process.h"

#include "support/built_program.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QUrl>
#include <stdexcept>

namespace mirava {

namespace {

constexpr int startLimitMs = 30'000;

QString servicePath() {
    return builtProgram(QStringLiteral("tools/netvane-dev-service/netvane-dev-service"));
}

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

} // namespace

ReferenceServiceProcess::ReferenceServiceProcess(const QStringList& arguments, const QString& token)
    : m_token(token) {
    if (!m_dataDir.isValid())
        fail(QStringLiteral("cannot create a temporary data folder"));
    const QString program = servicePath();
    // Checked apart from the start itself, so that the message can name the target to build.
    if (!QFile::exists(program))
        fail(QStringLiteral("%1 is missing; build the target netvane-dev-service").arg(program));
    QStringList all = {QStringLiteral("--port"),
                       QStringLiteral("0"),
                       QStringLiteral("--data-dir"),
                       m_dataDir.path(),
                       QStringLiteral("--token"),
                       token,
                       QStringLiteral("--stop-on-stdin-end")};
    all += arguments;
    m_process.start(program, all);
    if (!m_process.waitForStarted(startLimitMs))
        fail(QStringLiteral("cannot start %1: %2").arg(program, m_process.errorString()));

    // One deadline covers the whole startup, however many lines arrive; once it has passed, the
    // wait below returns at once and fails.
    const QDeadlineTimer deadline(startLimitMs);
    while (m_port == 0) {
        // Buffered lines are taken first, as waitForReadyRead() waits for new data and could miss
        // what is already here. A partial line just sends the loop round again.
        if (!m_process.canReadLine() && !m_process.waitForReadyRead(int(deadline.remainingTime())))
            fail(QStringLiteral("the reference service did not start: %1")
                     .arg(QString::fromUtf8(m_process.readAllStandardError())));
        // The outer loop ends once the port is set, and nothing is read after that. The
        // certificate and admin lines therefore have to arrive before the listening line or in the
        // same batch.
        while (m_process.canReadLine()) {
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            if (line.startsWith(u"certificate "))
                m_certificatePath = line.mid(12);
            else if (line.startsWith(u"admin on http://127.0.0.1:"))
                m_adminPort = quint16(line.mid(26).toUInt());
            else if (line.startsWith(u"listening on https://127.0.0.1:"))
                m_port = quint16(line.mid(31).toUInt());
        }
    }
}

ReferenceServiceProcess::~ReferenceServiceProcess() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The child has to be gone before m_dataDir deletes the folder it works in.
    m_process.kill();
    m_process.waitForFinished();
}

ReferenceServiceProcess::Exit ReferenceServiceProcess::stop() {
    m_process.closeWriteChannel();
    Exit exit;
    // A crash or a timeout leaves the code at -1. After a timeout the process is still running and
    // is left to the destructor.
    if (m_process.waitForFinished(startLimitMs) && m_process.exitStatus() == QProcess::NormalExit)
        exit.code = m_process.exitCode();
    exit.standardError = QString::fromUtf8(m_process.readAllStandardError());
    return exit;
}

QString ReferenceServiceProcess::origin() const {
    return QStringLiteral("https://127.0.0.1:%1").arg(m_port);
}

ServiceConfig ReferenceServiceProcess::serviceConfig() const {
    return serviceConfig(m_token);
}

ServiceConfig ReferenceServiceProcess::serviceConfig(const QString& accessToken) const {
    return ServiceConfig{origin(), accessToken, QSslCertificate::fromPath(m_certificatePath)};
}

QString ReferenceServiceProcess::versionFileFault(const QByteArray& body) const {
    return QStringLiteral("version=status:200:") +
           QString::fromUtf8(body).replace(QStringLiteral("ORIGIN"), origin());
}

void ReferenceServiceProcess::setFaults(const QStringList& faults) const {
    const QByteArray body =
        QJsonDocument(QJsonObject{{QStringLiteral("faults"), QJsonArray::fromStringList(faults)}})
            .toJson(QJsonDocument::Compact);
    askAdmin("PUT", QStringLiteral("/admin/faults"), body);
}

QStringList ReferenceServiceProcess::receivedRequests() const {
    // An answer that is not JSON, or has no "requests" array, comes out as an empty list.
    const QJsonArray listed =
        QJsonDocument::fromJson(askAdmin("GET", QStringLiteral("/admin/requests")))
            .object()
            .value(QStringLiteral("requests"))
            .toArray();
    QStringList requests;
    for (const QJsonValue& line : listed)
        requests.append(line.toString());
    return requests;
}

QByteArray ReferenceServiceProcess::askAdmin(const QByteArray& method, const QString& path,
                                             const QByteArray& body) const {
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_adminPort) + path));
    request.setRawHeader("authorization", "Bearer " + m_token.toUtf8());
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json"));
    QNetworkReply* reply = manager.sendCustomRequest(request, method, body);
    QEventLoop loop;
    // Connecting after the request is sent loses nothing: finished comes from the event loop,
    // which runs only from exec() on.
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Without an HTTP answer the attribute is empty and reads as 0, so a failed connection throws
    // below just as a refusal does.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray answer = reply->readAll();
    reply->deleteLater();
    if (status != 200)
        fail(QStringLiteral("the service refused %1 %2 (%3): %4")
                 .arg(QString::fromLatin1(method), path)
                 .arg(status)
                 .arg(QString::fromUtf8(answer)));
    return answer;
}

} // namespace mirava
