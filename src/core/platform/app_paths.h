#pragma once

#include <QString>
#include <stdexcept>

namespace mirava {

// The data folder could not be created.
class AppPathsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the application finds its files: the folder of the running executable
// and the per-user data folder (the application data location of "Mirava",
// or the folder given with --data-dir).
class AppPaths {
public:
    // Creates the data folder when it is missing; throws AppPathsError when
    // that fails.
    explicit AppPaths(const QString& dataDirOverride = {});

    QString executableDir() const { return exeDir; }
    QString dataDir() const { return data; }
    QString settingsFilePath() const;

private:
    QString exeDir;
    QString data;
};

} // namespace mirava
