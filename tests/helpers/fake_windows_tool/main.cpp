// Plays sc.exe, amneziawg.exe and awg.exe, chosen by the file name it is
// started as. Its state lives in the folder named by the environment variable
// MIRAVA_FAKE_WINDOWS_TOOLS_STATE:
//   service          absent: no tunnel service; "running" or "stopped"
//   departure        queries left before a stopping service disappears
//   transfer         what "awg.exe show nvpc transfer" prints
//   installed.conf   the configuration the service was installed with
//   calls.log        one line per start: the name, then each argument,
//                    separated by tabs
//   behaviour-<role> how one role answers (roles: sc-query, awg-show,
//                    install, uninstall): "fail", "fail-silently", "hang",
//                    "crash", "linger <queries>" (uninstall: the service
//                    stops and disappears only after that many queries, -1:
//                    never) or "fail-but-run" (install: the service runs all
//                    the same).
// Output is shaped like the real programs'.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

QString stateFolder() {
    return qEnvironmentVariable("MIRAVA_FAKE_WINDOWS_TOOLS_STATE");
}

QString statePath(const QString& name) {
    return QDir(stateFolder()).filePath(name);
}

QString readState(const QString& name) {
    QFile file(statePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

void writeState(const QString& name, const QByteArray& content) {
    QFile file(statePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) < 0) {
        std::fprintf(stderr, "fake tool: cannot write %s\n", qPrintable(file.fileName()));
        std::exit(99);
    }
}

void removeState(const QString& name) {
    QFile::remove(statePath(name));
}

void recordCall(const QStringList& nameAndArguments) {
    QFile log(statePath(u"calls.log"_s));
    if (!log.open(QIODevice::Append) || log.write(nameAndArguments.join(u'\t').toUtf8() + '\n') < 0)
        std::exit(99);
}

void print(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// Applies the role's failure behaviour, if any; returns the behaviour for the
// roles that interpret the rest themselves.
QString applyFailure(const QString& role, const QString& failureText, int failureCode) {
    const QString behaviour = readState(u"behaviour-"_s + role);
    if (behaviour == u"hang") {
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (behaviour == u"crash")
        std::abort();
    if (behaviour == u"fail") {
        print(stderr, failureText);
        std::exit(failureCode);
    }
    if (behaviour == u"fail-silently")
        std::exit(failureCode);
    return behaviour;
}

const QString serviceName = u"AmneziaWGTunnel$nvpc"_s;

int serviceControl(const QStringList& arguments) {
    if (arguments.size() != 2 || arguments[0] != u"query") {
        print(stdout,
              u"DESCRIPTION:\r\n        SC is a command line program used for communicating "
              u"with the\r\n        Service Control Manager and services.\r\n"_s);
        return 1639;
    }
    applyFailure(u"sc-query"_s, u"[SC] OpenSCManager FAILED 5:\r\n\r\nAccess is denied.\r\n\r\n"_s,
                 5);
    QString service = readState(u"service"_s);
    const QString departure = readState(u"departure"_s);
    if (!service.isEmpty() && !departure.isEmpty() && departure != u"-1") {
        const int left = departure.toInt() - 1;
        if (left <= 0) {
            removeState(u"service"_s);
            removeState(u"departure"_s);
            service.clear();
        } else {
            writeState(u"departure"_s, QByteArray::number(left));
        }
    }
    if (service.isEmpty() || arguments[1].compare(serviceName, Qt::CaseInsensitive) != 0) {
        print(stdout, u"[SC] EnumQueryServicesStatus:OpenService FAILED 1060:\r\n\r\n"
                      u"The specified service does not exist as an installed service.\r\n\r\n"_s);
        return 1060;
    }
    const bool running = service == u"running";
    print(stdout, u"\r\nSERVICE_NAME: %1 \r\n"
                  u"        TYPE               : 10  WIN32_OWN_PROCESS  \r\n"
                  u"        STATE              : %2 \r\n"
                  u"                                (%3)\r\n"
                  u"        WIN32_EXIT_CODE    : %4\r\n"
                  u"        SERVICE_EXIT_CODE  : 0  (0x0)\r\n"
                  u"        CHECKPOINT         : 0x0\r\n"
                  u"        WAIT_HINT          : 0x0\r\n"_s.arg(
                      serviceName, running ? u"4  RUNNING"_s : u"1  STOPPED"_s,
                      running ? u"STOPPABLE, NOT_PAUSABLE, ACCEPTS_SHUTDOWN"_s
                              : u"NOT_STOPPABLE, NOT_PAUSABLE, IGNORES_SHUTDOWN"_s,
                      running ? u"0  (0x0)"_s : u"1077  (0x435)"_s));
    return 0;
}

int installTunnel(const QString& configPath) {
    const QString behaviour = applyFailure(u"install"_s, u"Error: Access is denied.\r\n"_s, 1);
    const QFileInfo config(configPath);
    if (!config.isAbsolute() || QDir::toNativeSeparators(configPath) != configPath ||
        !config.isFile() || config.suffix() != u"conf") {
        print(stderr, u"Error: Invalid configuration file path: %1\r\n"_s.arg(configPath));
        return 1;
    }
    if (!readState(u"service"_s).isEmpty()) {
        print(stderr, u"Error: Tunnel already installed and running\r\n"_s);
        return 1;
    }
    QFile file(configPath);
    if (!file.open(QIODevice::ReadOnly)) {
        print(stderr, u"Error: %1\r\n"_s.arg(file.errorString()));
        return 1;
    }
    writeState(u"installed.conf"_s, file.readAll());
    writeState(u"service"_s, "running");
    if (behaviour == u"fail-but-run") {
        print(stderr, u"Error: The service did not respond to the start request in time.\r\n"_s);
        return 1;
    }
    return 0;
}

int uninstallTunnel(const QString& tunnel) {
    const QString behaviour =
        applyFailure(u"uninstall"_s,
                     u"Error: The service cannot accept control messages at this time.\r\n"_s, 1);
    if (tunnel != u"nvpc" || readState(u"service"_s).isEmpty()) {
        print(stderr,
              u"Error: The specified service does not exist as an installed service.\r\n"_s);
        return 1;
    }
    if (behaviour.startsWith(u"linger ")) {
        writeState(u"service"_s, "stopped");
        writeState(u"departure"_s, behaviour.mid(7).toUtf8());
        return 0;
    }
    removeState(u"service"_s);
    return 0;
}

int tunnelManager(const QStringList& arguments) {
    if (arguments.size() == 2 && arguments[0] == u"/installtunnelservice")
        return installTunnel(arguments[1]);
    if (arguments.size() == 2 && arguments[0] == u"/uninstalltunnelservice")
        return uninstallTunnel(arguments[1]);
    print(stderr, u"Error: Invalid command line arguments\r\n"_s);
    return 1;
}

int tunnelTool(const QStringList& arguments) {
    if (arguments != QStringList{u"show"_s, u"nvpc"_s, u"transfer"_s}) {
        print(stderr, u"Invalid subcommand\n"_s);
        return 1;
    }
    applyFailure(u"awg-show"_s, u"Unable to access interface: Access is denied.\n"_s, 1);
    if (readState(u"service"_s) != u"running") {
        print(stderr,
              u"Unable to access interface: The system cannot find the file specified.\n"_s);
        return 1;
    }
    QFile transfer(statePath(u"transfer"_s));
    if (transfer.open(QIODevice::ReadOnly))
        print(stdout, QString::fromUtf8(transfer.readAll()));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    if (stateFolder().isEmpty()) {
        std::fprintf(stderr, "fake tool: MIRAVA_FAKE_WINDOWS_TOOLS_STATE is not set\n");
        return 98;
    }
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    // The name as started, not the file behind it.
    const QString name = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toLower();
    recordCall(QStringList{name} + arguments);
    if (name == u"sc.exe")
        return serviceControl(arguments);
    if (name == u"amneziawg.exe")
        return tunnelManager(arguments);
    if (name == u"awg.exe")
        return tunnelTool(arguments);
    std::fprintf(stderr, "fake tool: started under an unknown name\n");
    return 97;
}
