#pragma once

#include <QString>
#include <QStringList>

namespace mirava {

// Removes the temporary files that saves of `filePath` cut short (a kill or
// a power cut between writing and renaming) left beside it. An atomic save
// writes "<file name>.<six letters or digits>" and renames it over the file;
// only regular files of exactly that form are removed, so kept copies such
// as "<file name>.damaged-<time>" stay. Call it only while no other process
// may be saving the same file. Gives the paths removed.
QStringList removeInterruptedSaves(const QString& filePath);

} // namespace mirava
