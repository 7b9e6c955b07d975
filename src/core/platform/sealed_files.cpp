/*
 * Maps a key name to one file in a folder and moves sealed text between that file and the codec in
 * sealed_value_codec. Reading separates three outcomes: no file, a file that does not open and is
 * moved aside, and a failure that leaves the file where it is. Codec exceptions become failure
 * texts here. Changes to the folder's entries end with syncFolder, so that they survive a crash.
 */
#include "platform/sealed_files.h"

#include "platform/damaged_file_name.h"
#include "platform/private_folder.h"
#include "platform/sealed_value_codec.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace mirava {
namespace {

// Lower-case hex of a hash: the same on every file system, case-sensitive or
// not, and free of separators whatever the key holds.
QString sealedFilePath(const QString& folder, const QString& keyName) {
    // SHA-256 gives 64 hex digits, so the name has 71 characters with ".sealed", however long the
    // key is.
    const QByteArray hash =
        QCryptographicHash::hash(keyName.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(folder).filePath(QString::fromLatin1(hash) + u".sealed");
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

SealedRead readSealedFile(const QString& folder, const QString& keyName,
                          std::shared_ptr<const EncryptionKey> key) {
    SealedRead result;
    const QString path = sealedFilePath(folder, keyName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that does not exist is no failure: the empty result means there is no value.
        if (QFileInfo::exists(path))
            result.failure = QStringLiteral("Could not read the stored value %1: %2")
                                 .arg(native(path), file.errorString());
        return result;
    }
    // A file beyond the size of any sealed value is damaged: it is not read.
    if (file.size() <= sealedValueSizeLimit) {
        const QByteArray sealed = file.readAll();
        // readAll reports no error itself. Without this check a partial read would fail
        // authentication, and an intact file would be moved aside as damaged.
        if (file.error() != QFileDevice::NoError) {
            result.failure = QStringLiteral("Could not read the stored value %1: %2")
                                 .arg(native(path), file.errorString());
            return result;
        }
        try {
            result.value = openSealedValue(*key, keyName, sealed);
        } catch (const std::exception& error) {
            // An exception says nothing about the file's contents, so the file stays in place;
            // only an empty result from openSealedValue leads to the rename below.
            result.failure = QString::fromStdString(error.what());
            return result;
        }
    }
    // Closed before the rename, since Windows does not rename a file that is held open.
    file.close();
    if (result.value)
        return result;
    const QString keptAt = freeDamagedFileName(path);
    if (!QFile::rename(path, keptAt)) {
        result.failure =
            QStringLiteral("The stored value %1 cannot be decrypted and could not be moved "
                           "aside to %2")
                .arg(native(path), native(keptAt));
        return result;
    }
    syncFolder(folder);
    result.movedAsideTo = keptAt;
    return result;
}

QString writeSealedFile(const QString& folder, const QString& keyName, const QString& value,
                        std::shared_ptr<const EncryptionKey> key) {
    // Sealed before the disk is touched: a value that is too large leaves folder and old file as
    // they were.
    QByteArray sealed;
    try {
        sealed = sealValue(*key, keyName, value);
    } catch (const std::exception& error) {
        return QString::fromStdString(error.what());
    }
    if (!createPrivateFolder(folder))
        return QStringLiteral("Could not create the folder %1 for stored values")
            .arg(native(folder));
    const QString path = sealedFilePath(folder, keyName);
    // The bytes go to a temporary file that commit() renames over the old one. A step that fails
    // ends the chain, and the old value stays. Permissions are narrowed before the first byte is
    // written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(sealed) != sealed.size() || !file.commit())
        return QStringLiteral("Could not save the stored value %1: %2")
            .arg(native(path), file.errorString());
    syncFolder(folder);
    return {};
}

bool holdsSealedFiles(const QString& folder) {
    // A folder that does not exist lists nothing and gives false. Files moved aside no longer end
    // in ".sealed" and do not count.
    return !QDir(folder).entryList({QStringLiteral("*.sealed")}, QDir::Files).isEmpty();
}

QString removeSealedFile(const QString& folder, const QString& keyName) {
    const QString path = sealedFilePath(folder, keyName);
    QFile file(path);
    // remove() also fails for a missing file, so only a file that still exists is a failure.
    if (!file.remove() && QFileInfo::exists(path))
        return QStringLiteral("Could not delete the stored value %1: %2")
            .arg(native(path), file.errorString());
    syncFolder(folder);
    return {};
}

} // namespace mirava
