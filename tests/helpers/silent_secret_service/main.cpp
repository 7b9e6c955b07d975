// Plays a hung credential store: takes the Secret Service's name on the
// session bus and swallows every call to it without ever replying. Once the
// name is held it runs PROGRAM with ARGUMENTS (sharing its output) and exits
// with its exit code.
//
// Usage: silent_secret_service PROGRAM [ARGUMENTS…]   (inside dbus-run-session)

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusVirtualObject>
#include <QProcess>
#include <cstdio>

namespace {

class SwallowingObject : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    // Claims every message and never sends a reply.
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override { return true; }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: silent_secret_service PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    SwallowingObject swallower;
    if (!bus.registerVirtualObject(QStringLiteral("/"), &swallower, QDBusConnection::SubPath) ||
        !bus.registerService(QStringLiteral("org.freedesktop.secrets"))) {
        std::fprintf(stderr, "silent_secret_service: could not take the Secret Service name: %s\n",
                     qPrintable(bus.lastError().message()));
        return 3;
    }
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(&program, &QProcess::finished, &app,
                     [](int exitCode, QProcess::ExitStatus status) {
                         QCoreApplication::exit(status == QProcess::NormalExit ? exitCode : 4);
                     });
    QObject::connect(&program, &QProcess::errorOccurred, &app, [](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            QCoreApplication::exit(5);
    });
    arguments.removeFirst();
    program.start(arguments.takeFirst(), arguments);
    return QCoreApplication::exec();
}
