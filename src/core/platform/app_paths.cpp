/*
 * Picks the data folder, makes its path absolute, creates it and then tests it by writing, all in
 * the constructor. Any failing step throws, so an object that exists had a writable folder when it
 * was built, and the getters merely hand out paths settled then.
 */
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
    // Put back before the empty check, so that the throw below cannot leave the program under the
    // borrowed name.
    QCoreApplication::setApplicationName(runningName);
    if (folder.isEmpty())
        throw AppPathsError(QStringLiteral("No per-user data folder is known on this system"),
                            QString());
    return folder;
}

} // namespace

AppPaths::AppPaths(const QString& dataDirOverride)
    : m_exeDir(QCoreApplication::applicationDirPath()),
      m_data(QDir::cleanPath(
          QDir(dataDirOverride.isEmpty() ? defaultDataDir() : dataDirOverride).absolutePath())) {
    const QString shown = QDir::toNativeSeparators(m_data);
    if (!createPrivateFolder(m_data))
        throw AppPathsError(QStringLiteral("Could not create the data folder %1").arg(shown),
                            m_data);
    const QString problem = folderWriteProblem(m_data);
    if (!problem.isEmpty())
        throw AppPathsError(
            QStringLiteral("The data folder %1 cannot be written: %2").arg(shown, problem), m_data);
}

// Only composes the path; whether the file exists is not checked.
QString AppPaths::settingsFilePath() const {
    return m_data + u"/settings.json";
}

} // namespace mirava
