/*
 * Copies one fake executable to the names of several Windows tools and talks to the copies through
 * small files in a state folder. Started tools inherit the folder's path in an environment
 * variable, and find sc.exe through a changed PATH. Setters write a state file and getters read
 * one back, so nothing about the service is cached in this object. The constructor changes the
 * process environment and the destructor restores it.
 */
#include "support/fake_windows_tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace mirava::test {
namespace {

constexpr auto stateVariable = "MIRAVA_FAKE_WINDOWS_TOOLS_STATE";

// Turns a failed setup step into an exception, so that a test stops there instead of running
// against half a setup.
void require(bool done, const QString& what) {
    if (!done)
        throw std::runtime_error(what.toStdString());
}

void copyFakeTool(const QString& target) {
    require(QDir().mkpath(QFileInfo(target).absolutePath()),
            QStringLiteral("cannot create the folder of %1").arg(target));
    // QFile::copy() doesn't overwrite, so adding a program whose file already exists throws.
    require(QFile::copy(QStringLiteral(MIRAVA_FAKE_WINDOWS_TOOL), target),
            QStringLiteral("cannot copy the fake tool to %1").arg(target));
    require(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner),
            QStringLiteral("cannot make %1 executable").arg(target));
}

// Gives the text stored in a behaviour file: empty for normal, or for example "linger 3" when
// three queries are asked for. `lingerQueries` has no effect on the other behaviours.
QString behaviourText(FakeWindowsTools::Behaviour behaviour, int lingerQueries) {
    using Behaviour = FakeWindowsTools::Behaviour;
    switch (behaviour) {
    case Behaviour::normal:
        return {};
    case Behaviour::fail:
        return QStringLiteral("fail");
    case Behaviour::failSilently:
        return QStringLiteral("fail-silently");
    case Behaviour::hang:
        return QStringLiteral("hang");
    case Behaviour::crash:
        return QStringLiteral("crash");
    case Behaviour::failButRun:
        return QStringLiteral("fail-but-run");
    case Behaviour::linger:
        return QStringLiteral("linger %1").arg(lingerQueries);
    }
    return {};
}

QString roleName(FakeWindowsTools::Role role) {
    using Role = FakeWindowsTools::Role;
    switch (role) {
    case Role::serviceQuery:
        return QStringLiteral("sc-query");
    case Role::transferQuery:
        return QStringLiteral("awg-show");
    case Role::install:
        return QStringLiteral("install");
    case Role::uninstall:
        return QStringLiteral("uninstall");
    }
    return {};
}

// The file is flushed and closed when `file` goes out of scope, so a tool started after the return
// reads the whole content.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                file.write(content) == content.size(),
            QStringLiteral("cannot write %1").arg(path));
}

// A missing file reads as empty, which the callers take as no service, no calls or no installed
// configuration.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The old environment values are saved before the body runs. The body changes the environment
// last, after the steps that can throw, because no destructor would restore it after a failed
// construction.
FakeWindowsTools::FakeWindowsTools()
    : m_previousPath(qgetenv("PATH")), m_previousState(qgetenv(stateVariable)) {
    require(m_root.isValid(), QStringLiteral("cannot create a temporary folder"));
    require(QDir(m_root.path()).mkpath(QStringLiteral("state")),
            QStringLiteral("cannot create the state folder"));
    addEngineProgram(QStringLiteral("x64/amneziawg.exe"));
    addEngineProgram(QStringLiteral("x64/awg.exe"));
    const QString systemFolder = m_root.filePath(QStringLiteral("system"));
    copyFakeTool(QDir(systemFolder).filePath(QStringLiteral("sc.exe")));
    // The old path stays behind the fake's folder, so other programs can still be found.
    qputenv("PATH",
            QFile::encodeName(systemFolder) + QDir::listSeparator().toLatin1() + m_previousPath);
    qputenv(stateVariable, QFile::encodeName(m_root.filePath(QStringLiteral("state"))));
}

FakeWindowsTools::~FakeWindowsTools() {
    qputenv("PATH", m_previousPath);
    // An empty saved value stands for a variable that wasn't set, so it is removed rather than set
    // to nothing.
    if (m_previousState.isEmpty())
        qunsetenv(stateVariable);
    else
        qputenv(stateVariable, m_previousState);
}

WindowsAwgTunnelEnvironment FakeWindowsTools::environment() const {
    WindowsAwgTunnelEnvironment environment;
    environment.engineFolder = engineFolder();
    environment.configFolder = configFolder();
#ifdef Q_OS_WIN
    // Windows looks in its system folder before the search path.
    environment.serviceControlProgram =
        QDir::toNativeSeparators(m_root.filePath(QStringLiteral("system/sc.exe")));
#else
    // A bare name leaves the choice to the search path, where the folder with the fake comes
    // first.
    environment.serviceControlProgram = QStringLiteral("sc.exe");
#endif
    // The lambda shares ownership of the list, so an environment that outlives this object can
    // still record its pauses. It has nothing to await and so ends without a real wait.
    environment.pause = [pauses =
                             m_recordedPauses](std::chrono::milliseconds wait) -> QCoro::Task<> {
        pauses->append(wait);
        co_return;
    };
    return environment;
}

QString FakeWindowsTools::engineFolder() const {
    return m_root.filePath(QStringLiteral("app/engine"));
}

QString FakeWindowsTools::configFolder() const {
    return m_root.filePath(QStringLiteral("data/tunnels"));
}

QString FakeWindowsTools::configFilePath() const {
    return QDir(configFolder()).filePath(QStringLiteral("nvpc.conf"));
}

void FakeWindowsTools::addEngineProgram(const QString& relativePath) const {
    copyFakeTool(QDir(engineFolder()).filePath(relativePath));
}

// Throws if the file isn't there, so a mistyped name can't pass unnoticed.
void FakeWindowsTools::removeEngineFile(const QString& relativePath) const {
    require(QFile::remove(QDir(engineFolder()).filePath(relativePath)),
            QStringLiteral("cannot remove %1").arg(relativePath));
}

void FakeWindowsTools::removeEngineFolder() const {
    require(QDir(engineFolder()).removeRecursively(),
            QStringLiteral("cannot remove the engine folder"));
}

QString FakeWindowsTools::statePath(const QString& name) const {
    return QDir(m_root.filePath(QStringLiteral("state"))).filePath(name);
}

void FakeWindowsTools::setService(ServiceState state) const {
    // The `departure` file goes whatever the new state is, so nothing from an earlier one is
    // carried over. The result is ignored because the file need not exist.
    QFile::remove(statePath(QStringLiteral("departure")));
    // An absent service is expressed by having no file, which is what service() looks for.
    if (state == ServiceState::absent)
        QFile::remove(statePath(QStringLiteral("service")));
    else
        writeFile(statePath(QStringLiteral("service")),
                  state == ServiceState::running ? "running" : "stopped");
}

FakeWindowsTools::ServiceState FakeWindowsTools::service() const {
    const QByteArray state = readFile(statePath(QStringLiteral("service"))).trimmed();
    if (state.isEmpty())
        return ServiceState::absent;
    // Any text other than "running" counts as stopped.
    return state == "running" ? ServiceState::running : ServiceState::stopped;
}

void FakeWindowsTools::setTransferOutput(const QString& text) const {
    writeFile(statePath(QStringLiteral("transfer")), text.toUtf8());
}

void FakeWindowsTools::setBehaviour(Role role, Behaviour behaviour, int lingerQueries) const {
    // Each role has its own file, such as "behaviour-sc-query", so setting one role leaves the
    // others alone and replaces that role's earlier setting.
    writeFile(statePath(QStringLiteral("behaviour-") + roleName(role)),
              behaviourText(behaviour, lingerQueries).toUtf8());
}

QList<QStringList> FakeWindowsTools::calls() const {
    QList<QStringList> calls;
    const QString log = QString::fromUtf8(readFile(statePath(QStringLiteral("calls.log"))));
    // Empty lines are skipped, but empty fields between tabs are kept: "a", tab, tab, "b" gives
    // three entries, so an empty argument still shows.
    for (const QString& line : log.split(u'\n', Qt::SkipEmptyParts))
        calls.append(line.split(u'\t'));
    return calls;
}

void FakeWindowsTools::clearCalls() const {
    QFile::remove(statePath(QStringLiteral("calls.log")));
}

QString FakeWindowsTools::installedConfig() const {
    return QString::fromUtf8(readFile(statePath(QStringLiteral("installed.conf"))));
}

} // namespace mirava::test
