#include "platform/settings_file_reader.h"

#include "platform/settings_codec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mirava {
namespace {

// A free name "<file>.damaged-<UTC time>[-N]" beside the file.
QString damagedFileName(const QString& filePath) {
    const QString base =
        filePath % u".damaged-" % QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd'T'HHmmss'Z'");
    QString name = base;
    for (int counter = 2; QFileInfo::exists(name); ++counter)
        name = base % u'-' % QString::number(counter);
    return name;
}

} // namespace

SettingsFileContents readSettingsFile(const QString& filePath) {
    SettingsFileContents contents;
    if (!QFileInfo::exists(filePath))
        return contents;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        contents.failure = QStringLiteral("Could not read settings from %1: %2")
                               .arg(QDir::toNativeSeparators(filePath), file.errorString());
        return contents;
    }
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        contents.failure = QStringLiteral("Could not read settings from %1: %2")
                               .arg(QDir::toNativeSeparators(filePath), file.errorString());
        return contents;
    }
    file.close();
    if (std::optional<SettingsSnapshot> snapshot = decodeSettingsFile(text)) {
        contents.snapshot = std::move(*snapshot);
        return contents;
    }
    const QString movedTo = damagedFileName(filePath);
    if (!QFile::rename(filePath, movedTo)) {
        contents.failure =
            QStringLiteral("Settings file %1 is damaged and could not be moved aside to %2")
                .arg(QDir::toNativeSeparators(filePath), QDir::toNativeSeparators(movedTo));
        return contents;
    }
    contents.damagedFileMovedTo = movedTo;
    return contents;
}

} // namespace mirava
