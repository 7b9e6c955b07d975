#include "platform/interrupted_saves.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace mirava {

namespace {

// Whether `name` is `fileName` followed by a dot and the six letters or
// digits QSaveFile adds to its temporary copy. Matched by hand: a pattern
// would load and compile the regular expression engine at every start.
bool isTemporaryCopyOf(const QString& name, const QString& fileName) {
    constexpr qsizetype suffixLength = 6;
    if (name.size() != fileName.size() + 1 + suffixLength || !name.startsWith(fileName) ||
        name.at(fileName.size()) != u'.')
        return false;
    const QStringView suffix = QStringView(name).last(suffixLength);
    return std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    });
}

} // namespace

QStringList removeInterruptedSaves(const QString& filePath) {
    const QFileInfo file(filePath);
    // Links are left alone: what they point at is not ours to delete.
    const QFileInfoList entries =
        file.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    QStringList removed;
    for (const QFileInfo& entry : entries) {
        if (!isTemporaryCopyOf(entry.fileName(), file.fileName()))
            continue;
        if (QFile::remove(entry.absoluteFilePath()))
            removed.append(entry.absoluteFilePath());
    }
    return removed;
}

} // namespace mirava
