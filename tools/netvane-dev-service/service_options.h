#pragma once

#include <QString>
#include <QStringList>

namespace mirava {

// The command line of the reference service.
struct ServiceOptions {
    quint16 port = 0;
    quint16 adminPort = 0;
    QString dataDir;
    QString token;
    int build = 0;
    int minSupportedBuild = 0;
    // A built installer served at the version file's download address;
    // empty: a small placeholder file is served there.
    QString installerFile;
    int chatDailyLimit = 50;
    QStringList faults;
    bool stopOnStdinEnd = false;

    // Parses the arguments; throws std::invalid_argument with a readable
    // message for a wrong or missing value.
    static ServiceOptions parse(const QStringList& arguments);
};

} // namespace mirava
