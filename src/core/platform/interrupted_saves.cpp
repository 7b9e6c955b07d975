#include "platform/interrupted_saves.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace mirava {

QStringList removeInterruptedSaves(const QString& filePath) {
    const QFileInfo file(filePath);
    const QRegularExpression temporaryName(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(file.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    QDir folder = file.absoluteDir();
    // Links are left alone: what they point at is not ours to delete.
    const QFileInfoList candidates =
        folder.entryInfoList({file.fileName() + QStringLiteral(".??????")},
                             QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    QStringList removed;
    for (const QFileInfo& candidate : candidates) {
        if (!temporaryName.match(candidate.fileName()).hasMatch())
            continue;
        if (QFile::remove(candidate.absoluteFilePath()))
            removed.append(candidate.absoluteFilePath());
    }
    return removed;
}

} // namespace mirava
