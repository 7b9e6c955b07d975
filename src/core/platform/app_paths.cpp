#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace mirava {
namespace {

// The application data location is named after the application; it is asked
// under the name "Mirava" whatever the running program calls itself.
QString defaultDataDir() {
    const QString runningName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Mirava"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setApplicationName(runningName);
    if (folder.isEmpty())
        throw AppPathsError("No per-user data folder is known on this system");
    return folder;
}

} // namespace

AppPaths::AppPaths(const QString& dataDirOverride)
    : exeDir(QCoreApplication::applicationDirPath()),
      data(QDir::cleanPath(
          QDir(dataDirOverride.isEmpty() ? defaultDataDir() : dataDirOverride).absolutePath())) {
    if (!QDir().mkpath(data))
        throw AppPathsError(QStringLiteral("Could not create the data folder %1")
                                .arg(QDir::toNativeSeparators(data))
                                .toStdString());
}

QString AppPaths::settingsFilePath() const {
    return data + u"/settings.json";
}

} // namespace mirava
