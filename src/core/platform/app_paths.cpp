#include "platform/app_paths.h"

#include "platform/private_folder.h"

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
        throw AppPathsError(QStringLiteral("No per-user data folder is known on this system"),
                            QString());
    return folder;
}

} // namespace

AppPaths::AppPaths(const QString& dataDirOverride)
    : exeDir(QCoreApplication::applicationDirPath()),
      data(QDir::cleanPath(
          QDir(dataDirOverride.isEmpty() ? defaultDataDir() : dataDirOverride).absolutePath())) {
    const QString shown = QDir::toNativeSeparators(data);
    if (!createPrivateFolder(data))
        throw AppPathsError(QStringLiteral("Could not create the data folder %1").arg(shown), data);
    const QString problem = folderWriteProblem(data);
    if (!problem.isEmpty())
        throw AppPathsError(
            QStringLiteral("The data folder %1 cannot be written: %2").arg(shown, problem), data);
}

QString AppPaths::settingsFilePath() const {
    return data + u"/settings.json";
}

} // namespace mirava
