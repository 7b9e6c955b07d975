/*
 * Replaces a text file with private content in one step. The folder comes first, then the old
 * bytes are compared with the new ones, and the new text goes through a temporary file that takes
 * the target's place only on commit.
 */
#include "connection/tunnel_config_file.h"

#include "platform/private_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace mirava {

bool replacePrivateTextFile(const QString& filePath, const QString& content) {
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!createPrivateFolder(folder))
        throw TunnelConfigFileError(QStringLiteral("Cannot create the folder %1")
                                        .arg(QDir::toNativeSeparators(folder))
                                        .toStdString());
    const QByteArray text = content.toUtf8();
    // Has to happen before the replacement below. An unreadable file counts as changed; an equal
    // one is still rewritten, which renews its permissions.
    QFile existing(filePath);
    const bool changed = !existing.open(QIODevice::ReadOnly) || existing.readAll() != text;
    existing.close();

    QSaveFile file(filePath);
    // The file holds the tunnel's private key: only its owner may read it,
    // whatever mode an earlier file had.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(text) != text.size() || !file.commit())
        throw TunnelConfigFileError(QStringLiteral("Cannot write %1: %2")
                                        .arg(QDir::toNativeSeparators(filePath), file.errorString())
                                        .toStdString());
    return changed;
}

} // namespace mirava
