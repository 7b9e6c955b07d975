#pragma once

#include "connection/windows_awg_tunnel_environment.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

namespace mirava::test {

// A temporary stand-in for the Windows side of the tunnel: an "engine" folder
// holding the fake amneziawg.exe and awg.exe (in a subfolder, as delivered),
// a folder with the fake sc.exe put first on the search path, a config
// folder, and the fake tools' shared state. One at a time per process: it
// sets the search path and the state variable while it lives.
class FakeWindowsTools {
public:
    enum class ServiceState { absent, stopped, running };
    enum class Role { serviceQuery, transferQuery, install, uninstall };
    enum class Behaviour {
        normal,
        fail,         // exit code and a text on standard error
        failSilently, // exit code only
        hang,         // never ends
        crash,        // aborts
        failButRun,   // install: reports a failure, the service runs anyway
        linger,       // uninstall: the service stays until some queries later
    };

    FakeWindowsTools();
    ~FakeWindowsTools();
    FakeWindowsTools(const FakeWindowsTools&) = delete;
    FakeWindowsTools& operator=(const FakeWindowsTools&) = delete;

    // The driver's setting for this folder. Pauses return at once and are
    // recorded (pauses()); the time limits are generous.
    WindowsAwgTunnelEnvironment environment() const;

    QString engineFolder() const;
    QString configFolder() const;
    QString configFilePath() const;
    // Copies the fake tool into the engine folder under `relativePath`.
    void addEngineProgram(const QString& relativePath) const;
    void removeEngineFile(const QString& relativePath) const;
    void removeEngineFolder() const;

    void setService(ServiceState state) const;
    ServiceState service() const;
    // What awg.exe prints for the transfer query while the service runs.
    void setTransferOutput(const QString& text) const;
    // `lingerQueries` is for Behaviour::linger: the number of service queries
    // after which the service is gone, -1 for never.
    void setBehaviour(Role role, Behaviour behaviour, int lingerQueries = -1) const;

    // Every start of a fake tool so far: its name, then its arguments.
    QList<QStringList> calls() const;
    void clearCalls() const;
    // The configuration file's content as the tunnel manager read it when
    // installing; empty when it never did.
    QString installedConfig() const;
    // The waits the driver asked for.
    QList<std::chrono::milliseconds> pauses() const { return *m_recordedPauses; }

private:
    QString statePath(const QString& name) const;

    QTemporaryDir m_root;
    QByteArray m_previousPath;
    QByteArray m_previousState;
    std::shared_ptr<QList<std::chrono::milliseconds>> m_recordedPauses =
        std::make_shared<QList<std::chrono::milliseconds>>();
};

} // namespace mirava::test
