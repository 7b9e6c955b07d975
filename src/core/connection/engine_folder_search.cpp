/*
 * Walks a folder tree file by file and stops at the first match.
 */
#include "connection/engine_folder_search.h"

#include <QDirIterator>
#include <QFileInfo>

namespace mirava {

std::optional<QString> findFileInFolderTree(const QString& folder, QStringView lowerCaseName) {
    if (!QFileInfo(folder).isDir())
        return std::nullopt;
    QDirIterator walk(folder, QDir::Files | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo file = walk.nextFileInfo();
        // Only the file's own name is lowered, so a search name with capitals would match nothing.
        if (file.fileName().toLower() == lowerCaseName)
            return file.filePath();
    }
    return std::nullopt;
}

} // namespace mirava
