#pragma once

#include <QString>
#include <stdexcept>

namespace mirava {

// The configuration file could not be written.
class TunnelConfigFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Replaces the file at `filePath` with `content` as UTF-8, atomically and
// synced to disk, readable by the current user only (its folder is created
// that way too when missing). Gives whether the content differs from what
// the file held before (true when there was no readable file). Throws
// TunnelConfigFileError.
bool replacePrivateTextFile(const QString& filePath, const QString& content);

} // namespace mirava
