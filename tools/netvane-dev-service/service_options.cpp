/*
 * Declares the command-line options, lets Qt parse them and turns the results into checked values.
 * Numbers pass through one range check, and some settings fall back to environment variables and
 * then to a built-in default. Wrong values are thrown as std::invalid_argument, while --help and
 * unknown options end the process inside Qt's parser. The fault settings are handed on as text
 * without being checked here.
 */
#include "service_options.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>

namespace mirava {

namespace {

// Accepts a decimal whole number within both limits, which are themselves allowed. For the port,
// 65535 passes, while 65536, "80a" and an empty text are refused with a message naming the option.
int parseInt(const QString& text, const QString& option, int minimum, int maximum) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        throw std::invalid_argument(QStringLiteral("--%1 needs a whole number from %2 to %3")
                                        .arg(option)
                                        .arg(minimum)
                                        .arg(maximum)
                                        .toStdString());
    return value;
}

} // namespace

ServiceOptions ServiceOptions::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Local Netvane reference service over HTTPS on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("HTTPS port; 0 picks a free one."),
                                  QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption adminPort(
        QStringLiteral("admin-port"),
        QStringLiteral("Plain HTTP port of the fault admin endpoint; 0 picks a free one."),
        QStringLiteral("N"), QStringLiteral("0"));
    // Has no default here, because the standard folder is looked up only when the option is
    // absent.
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Folder for the certificate and the logs."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption token(
        QStringLiteral("token"),
        QStringLiteral("Bearer token the API endpoints require (default: the "
                       "environment variable NETVANE_DEV_SERVICE_TOKEN)."),
        QStringLiteral("TOKEN"));
    const QCommandLineOption build(
        QStringLiteral("build"),
        QStringLiteral("Build number announced by the version file (default: the environment "
                       "variable NETVANE_DEV_SERVICE_BUILD, else the application's own build)."),
        QStringLiteral("N"));
    const QCommandLineOption minSupported(
        QStringLiteral("min-supported-build"),
        QStringLiteral("Lowest build the version file still supports (default: the environment "
                       "variable NETVANE_DEV_SERVICE_MIN_SUPPORTED_BUILD, else 0)."),
        QStringLiteral("N"));
    const QCommandLineOption installer(
        QStringLiteral("installer"),
        QStringLiteral("A built installer to serve at the version file's download address "
                       "(default: a small placeholder file)."),
        QStringLiteral("FILE"));
    const QCommandLineOption chatLimit(
        QStringLiteral("chat-daily-limit"),
        QStringLiteral("Companion replies per installation and day before 429."),
        QStringLiteral("N"), QStringLiteral("50"));
    const QCommandLineOption fault(
        QStringLiteral("fault"),
        QStringLiteral("endpoint=mode, or endpoint#N=mode for its N-th request only; "
                       "repeatable. Modes: refuse, hang, status:N[:BODY], not-json, not-utf8, "
                       "wrong-day, slow:MS."),
        QStringLiteral("ENDPOINT=MODE"));
    const QCommandLineOption stopOnStdinEnd(
        QStringLiteral("stop-on-stdin-end"),
        QStringLiteral("Stop when standard input closes (for parents that may exit first)."));
    parser.addOptions({stopOnStdinEnd, port, adminPort, dataDir, token, build, minSupported,
                       installer, chatLimit, fault});
    // Prints a message and exits by itself for --help, an unknown option or a missing value, so
    // the code below sees only known options.
    parser.process(arguments);
    // The service takes no plain arguments, so a stray word, such as a value whose option name was
    // forgotten, is refused instead of ignored.
    if (!parser.positionalArguments().isEmpty())
        throw std::invalid_argument("unexpected arguments: " +
                                    parser.positionalArguments().join(u' ').toStdString());

    ServiceOptions options;
    // The cast to quint16 loses nothing, because parseInt has already limited the value to 0 to
    // 65535.
    options.port = quint16(parseInt(parser.value(port), QStringLiteral("port"), 0, 65535));
    options.adminPort =
        quint16(parseInt(parser.value(adminPort), QStringLiteral("admin-port"), 0, 65535));
    // The option wins over the environment, and the environment over the fallback. A variable that
    // is set but empty still counts as set, and parseInt then refuses its empty text.
    const auto optionOrEnvironment = [&parser](const QCommandLineOption& option,
                                               const char* variable, const QString& fallback) {
        return parser.isSet(option) ? parser.value(option)
                                    : qEnvironmentVariable(variable, fallback);
    };
    // The value goes through the same check wherever it came from, so an error names --build even
    // when the environment supplied it. The last resort is the build number compiled into this
    // program.
    options.build = parseInt(optionOrEnvironment(build, "NETVANE_DEV_SERVICE_BUILD",
                                                 QString::number(MIRAVA_BUILD_NUMBER)),
                             QStringLiteral("build"), 0, 1'000'000);
    options.minSupportedBuild =
        parseInt(optionOrEnvironment(minSupported, "NETVANE_DEV_SERVICE_MIN_SUPPORTED_BUILD",
                                     QStringLiteral("0")),
                 QStringLiteral("min-supported-build"), 0, 1'000'000);
    // Checked at startup, so that a mistyped path fails here and not at the first download. The
    // absolute path keeps the file reachable if the working directory changes later.
    if (parser.isSet(installer)) {
        const QFileInfo file(parser.value(installer));
        if (!file.isFile() || !file.isReadable())
            throw std::invalid_argument("--installer: no readable file " +
                                        parser.value(installer).toStdString());
        options.installerFile = file.absoluteFilePath();
    }
    // Zero is a valid limit, and so is anything up to a million.
    options.chatDailyLimit =
        parseInt(parser.value(chatLimit), QStringLiteral("chat-daily-limit"), 0, 1'000'000);
    // The environment keeps the token out of the process list of other users.
    options.token = parser.isSet(token) ? parser.value(token)
                                        : qEnvironmentVariable("NETVANE_DEV_SERVICE_TOKEN");
    // There is no default token. An empty --token is refused as well, even if the environment
    // holds one, because a given option is not replaced by the variable.
    if (options.token.isEmpty())
        throw std::invalid_argument("--token or NETVANE_DEV_SERVICE_TOKEN is required");
    options.dataDir = parser.isSet(dataDir)
                          ? parser.value(dataDir)
                          : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                QStringLiteral("/mirava-dev-service");
    // A relative folder is resolved against the working directory at startup, so the paths built
    // from it, including the certificate path that main prints, are absolute.
    options.dataDir = QDir(options.dataDir).absolutePath();
    // Keeps every --fault given, in command-line order; value() would return only the last one.
    options.faults = parser.values(fault);
    options.stopOnStdinEnd = parser.isSet(stopOnStdinEnd);
    return options;
}

} // namespace mirava
