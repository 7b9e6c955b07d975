#pragma once

#include "platform/service_config.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace mirava {

// The built reference service (MIRAVA_BUILD_DIR +
// "/tools/netvane-dev-service/netvane-dev-service") running as a child
// process on a free port of 127.0.0.1, with a temporary data folder of its own.
class ReferenceServiceProcess {
public:
    static constexpr char16_t defaultToken[] = u"reference-service-test-token_0123456789abcd";

    // Starts the service with `arguments` added to its command line and waits
    // for its "listening on" line; throws std::runtime_error when it can't.
    explicit ReferenceServiceProcess(const QStringList& arguments = {},
                                     const QString& token = QString::fromUtf16(defaultToken));
    ~ReferenceServiceProcess();
    ReferenceServiceProcess(const ReferenceServiceProcess&) = delete;
    ReferenceServiceProcess& operator=(const ReferenceServiceProcess&) = delete;

    quint16 port() const { return m_port; }
    quint16 adminPort() const { return m_adminPort; }
    // "https://127.0.0.1:<port>"
    QString origin() const;
    QString certificatePath() const { return m_certificatePath; }
    QString dataDir() const { return m_dataDir.path(); }
    QString token() const { return m_token; }

    // A configuration for this service that trusts its certificate.
    ServiceConfig serviceConfig() const;
    ServiceConfig serviceConfig(const QString& accessToken) const;

    // Replaces the faults in force through the admin endpoint ("endpoint=mode"
    // each; an empty list clears them). Waits for the answer (tests only);
    // throws std::runtime_error when the service rejects them.
    void setFaults(const QStringList& faults) const;
    // The fault that serves `body` as the version file in place of the
    // service's own; "ORIGIN" in it stands for the service's origin.
    QString versionFileFault(const QByteArray& body) const;
    // "METHOD path" of every API request the service has received, in order
    // (tests only: waits for the answer).
    QStringList receivedRequests() const;

    // How the service ended when asked to stop.
    struct Exit {
        int code = -1; // -1 when it crashed or did not end in time
        QString standardError;
    };
    // Closes the service's standard input, which it stops on, and waits for
    // it to end. The destructor kills a service still running.
    Exit stop();

private:
    // Sends one request to the admin listener and waits for its answer;
    // throws std::runtime_error unless it is 200.
    QByteArray askAdmin(const QByteArray& method, const QString& path,
                        const QByteArray& body = {}) const;

    QTemporaryDir m_dataDir;
    QProcess m_process;
    QString m_token;
    QString m_certificatePath;
    quint16 m_port = 0;
    quint16 m_adminPort = 0;
};

} // namespace mirava
