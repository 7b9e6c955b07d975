#pragma once

#include <QString>
#include <stdexcept>

namespace mirava {

// The data folder could not be created or cannot be written.
class AppPathsError : public std::runtime_error {
public:
    AppPathsError(const QString& message, QString folder)
        : std::runtime_error(message.toStdString()), m_dataFolder(std::move(folder)) {}

    // The folder concerned; empty when none is known.
    QString folder() const { return m_dataFolder; }

private:
    QString m_dataFolder;
};

// Where the application finds its files: the folder of the running executable
// and the per-user data folder (the application data location of "Mirava",
// or the folder given with --data-dir).
class AppPaths {
public:
    // Creates the data folder when it is missing (readable by the current
    // user only) and checks that files can be written in it; throws
    // AppPathsError when either fails.
    explicit AppPaths(const QString& dataDirOverride = {});

    QString executableDir() const { return m_exeDir; }
    QString dataDir() const { return m_data; }
    QString settingsFilePath() const;

private:
    QString m_exeDir;
    QString m_data;
};

} // namespace mirava
