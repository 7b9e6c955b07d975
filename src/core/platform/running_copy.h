#pragma once

#include <QCoro/QCoroTask>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <chrono>

class QLocalServer;
class QLocalSocket;

namespace mirava {

// Keeps one running copy of the application per data folder, so that two
// processes never write the same settings file. The copy that holds the
// folder's lock file runs and listens on a local socket named after the
// folder; a later start asks it to bring its window forward and ends. A lock
// left behind by a copy that was killed is taken over.
class RunningCopy : public QObject {
    Q_OBJECT
public:
    // How a later start's request went.
    enum class HandOff {
        Forwarded,  // the running copy confirmed the request
        Claimed,    // the other copy ended meanwhile; this one now owns the folder
        Unanswered, // the folder stays locked and nobody answered
    };

    explicit RunningCopy(const QString& dataDir, QObject* parent = nullptr);
    ~RunningCopy() override;

    // Takes the folder's lock without waiting. True when this process owns
    // the folder, also after taking over the lock of a copy that no longer
    // runs; the owner then listens for later starts.
    bool claim();
    bool owns() const { return m_lock.isLocked(); }
    QString dataDir() const { return m_dataDir; }
    // Why the owner could not listen for later starts (they then end
    // unanswered); empty when it listens or owns nothing.
    QString listenProblem() const { return m_listenProblem; }

    // From a later start: asks the copy that owns the folder to come forward.
    // Tries again while that copy is still starting or already ending, and
    // takes the folder when it has gone, until `limit` has passed.
    QCoro::Task<HandOff> handOff(std::chrono::milliseconds limit);

    // The lock file and the local socket name of a data folder.
    static QString lockFilePath(const QString& dataDir);
    static QString socketName(const QString& dataDir);

signals:
    // A later start on the same folder asked this copy to come forward.
    void comeForwardRequested();

private:
    void listen();
    void answer(QLocalSocket* socket);

    QString m_dataDir;
    QLockFile m_lock;
    QLocalServer* m_server = nullptr;
    QString m_listenProblem;
};

} // namespace mirava
