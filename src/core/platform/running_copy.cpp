#include "platform/running_copy.h"

#include "async/event_loop_hop.h"

#include <QCoro/QCoroLocalSocket>
#include <QCoro/QCoroTimer>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <memory>

namespace mirava {
namespace {

// The one request a later start sends, and the running copy's answer.
const QByteArray comeForwardRequest = QByteArrayLiteral("mirava come-forward\n");
const QByteArray comeForwardDone = QByteArrayLiteral("mirava forward-done\n");
constexpr qint64 longestLine = 64;

// Each attempt of a later start waits this long for the running copy.
constexpr std::chrono::milliseconds attemptLimit{1000};
constexpr std::chrono::milliseconds retryPause{100};

// Unix socket paths are limited to about a hundred bytes.
constexpr qsizetype longestSocketPath = 100;

QString canonicalFolder(const QString& dataDir) {
    const QString canonical = QFileInfo(dataDir).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(dataDir).absolutePath()) : canonical;
}

QString hashedName(const QString& folder) {
#ifdef Q_OS_WIN
    const QByteArray key = folder.toLower().toUtf8();
#else
    const QByteArray key = folder.toUtf8();
#endif
    return QStringLiteral("mirava-") +
           QString::fromLatin1(
               QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32));
}

// Sends the request and waits for the answer; true when it was confirmed.
QCoro::Task<bool> askForward(QString name) {
    auto socket = std::make_unique<QLocalSocket>();
    bool confirmed = false;
    // A socket nobody listens on fails at once; only a connection under way
    // is waited for.
    socket->connectToServer(name);
    bool connected = socket->state() == QLocalSocket::ConnectedState;
    if (socket->state() == QLocalSocket::ConnectingState)
        connected = co_await qCoro(socket.get()).waitForConnected(attemptLimit);
    if (connected) {
        socket->write(comeForwardRequest);
        QByteArray answer;
        const QDeadlineTimer deadline(attemptLimit);
        // The running copy answers and hangs up at once: what it sent stays
        // readable after the connection has closed.
        while (!answer.endsWith('\n') && answer.size() < longestLine) {
            if (!socket->bytesAvailable()) {
                if (socket->state() != QLocalSocket::ConnectedState || deadline.hasExpired())
                    break;
                const bool arrived =
                    co_await qCoro(socket.get())
                        .waitForReadyRead(std::chrono::milliseconds(deadline.remainingTime()));
                if (!arrived && !socket->bytesAvailable())
                    break;
            }
            answer += socket->read(longestLine - answer.size());
        }
        confirmed = answer == comeForwardDone;
    }
    // The socket's own signal may still be on the stack.
    co_await nextEventLoopTurn();
    co_return confirmed;
}

} // namespace

RunningCopy::RunningCopy(const QString& dataDir, QObject* parent)
    : QObject(parent), m_dataDir(dataDir), m_lock(lockFilePath(dataDir)) {
    // Only a lock whose process is gone is stale, however old it is.
    m_lock.setStaleLockTime(0);
}

RunningCopy::~RunningCopy() {
    // The socket goes before the lock, so a later start that finds the lock
    // free can always listen.
    delete m_server;
    m_server = nullptr;
    m_lock.unlock();
}

QString RunningCopy::lockFilePath(const QString& dataDir) {
    return QDir(dataDir).filePath(QStringLiteral("instance.lock"));
}

// Beside the lock in the private data folder where the path fits a Unix
// socket; otherwise (and for Windows' named pipes) a name derived from the
// folder. Either way only the current user may connect.
QString RunningCopy::socketName(const QString& dataDir) {
    const QString folder = canonicalFolder(dataDir);
#ifndef Q_OS_WIN
    const QString besideLock = QDir(folder).filePath(QStringLiteral("instance.socket"));
    if (besideLock.toUtf8().size() <= longestSocketPath)
        return besideLock;
    return QDir(QDir::tempPath()).filePath(hashedName(folder));
#else
    return hashedName(folder);
#endif
}

bool RunningCopy::claim() {
    if (m_lock.isLocked())
        return true;
    if (!m_lock.tryLock(0))
        return false;
    listen();
    return true;
}

void RunningCopy::listen() {
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = socketName(m_dataDir);
    // The lock is ours, so a socket left there belongs to a copy that died.
    if (!m_server->listen(name)) {
        QLocalServer::removeServer(name);
        if (!m_server->listen(name)) {
            m_listenProblem = m_server->errorString();
            return;
        }
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
            answer(socket);
        }
    });
}

// Anything but the one request, or a longer line, ends the connection
// unanswered.
void RunningCopy::answer(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() >= longestLine)
            socket->abort();
        return;
    }
    const QByteArray line = socket->readLine(longestLine);
    if (line != comeForwardRequest) {
        socket->abort();
        return;
    }
    emit comeForwardRequested();
    socket->write(comeForwardDone);
    socket->disconnectFromServer();
}

QCoro::Task<RunningCopy::HandOff> RunningCopy::handOff(std::chrono::milliseconds limit) {
    QPointer<RunningCopy> self(this);
    const QDeadlineTimer deadline(limit);
    const QString name = socketName(m_dataDir);
    for (;;) {
        const bool forwarded = co_await askForward(name);
        if (forwarded)
            co_return HandOff::Forwarded;
        if (!self)
            co_return HandOff::Unanswered;
        if (claim())
            co_return HandOff::Claimed;
        if (deadline.hasExpired())
            co_return HandOff::Unanswered;
        co_await QCoro::sleepFor(retryPause);
        if (!self)
            co_return HandOff::Unanswered;
    }
}

} // namespace mirava
