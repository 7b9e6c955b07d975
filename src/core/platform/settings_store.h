#pragma once

#include "platform/settings_entry.h"
#include "platform/settings_file_reader.h"
#include "platform/settings_kinds.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace mirava {

// A write that could not be made durable.
class SettingsWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The settings file exists but could not be read, or a damaged one could not
// be moved aside.
class SettingsOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Several keys to write together (see SettingsStore::apply), applied in the
// order given.
class SettingsChanges {
public:
    SettingsChanges& setText(QString key, QString value);
    SettingsChanges& setInteger(QString key, qint64 value);
    SettingsChanges& setTextList(QString key, QStringList value);
    SettingsChanges& remove(QString key);

private:
    friend class SettingsStore;
    // A key and its new value; none removes the key.
    QList<std::pair<QString, std::optional<SettingsValue>>> m_changes;
};

// The persistent per-user key-value store: one JSON file holding text,
// integer and list-of-text values. Reads are answered from memory. Each write
// updates memory at once and completes only when the file holding it (and
// every earlier write) is on disk; writes reach the disk in the order issued,
// and a save that would leave the file as it is writes nothing.
// A damaged file is never overwritten (see readSettingsFile): what could be
// read of it is kept and saved again sound, with a copy of the file as found
// beside it, or it is moved aside and the store starts empty. A key holding
// another type than the one read reads as absent and is kept in the file as
// it is, unless it is one of the known keys given at open: that is damage.
// A failed write throws SettingsWriteError; memory keeps the new value and the
// file keeps the last complete save.
class SettingsStore : public QObject {
    Q_OBJECT
public:
    ~SettingsStore() override;

    // Opens the store kept in `filePath`, creating it on the first write;
    // `knownKinds` are the kinds of value the application's keys hold.
    // A file already open in this process gives the same store; a file whose
    // previous store is gone is read once that store's saves have finished.
    // Throws SettingsOpenError when an existing file cannot be read.
    static QCoro::Task<std::shared_ptr<SettingsStore>> open(QString filePath,
                                                            SettingsKinds knownKinds = {});

    std::optional<QString> text(const QString& key) const;
    std::optional<qint64> integer(const QString& key) const;
    std::optional<QStringList> textList(const QString& key) const;
    // Whether the key holds a value of any kind.
    bool contains(const QString& key) const;

    QCoro::Task<> setText(QString key, QString value);
    QCoro::Task<> setInteger(QString key, qint64 value);
    QCoro::Task<> setTextList(QString key, QStringList value);
    QCoro::Task<> remove(QString key);
    // Writes every change in one save of the file: a kill or a failure never
    // leaves the file with some of them and not the others.
    QCoro::Task<> apply(SettingsChanges changes);

    QString filePath() const;
    // Where the damaged file found at open was kept, if one was.
    std::optional<QString> damagedFileKeptAt() const;
    // What was wrong with the file found at open.
    SettingsDamage damageFound() const;

private:
    class Private;
    explicit SettingsStore(std::unique_ptr<Private> state);
    std::unique_ptr<Private> m_d;
};

} // namespace mirava
