#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>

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

// The persistent per-user key-value store: one JSON file holding text,
// integer and list-of-text values. Reads are answered from memory. Each write
// updates memory at once and completes only when the file holding it (and
// every earlier write) is on disk; writes reach the disk in the order issued.
// A file that does not parse is moved aside to "<file>.damaged-<UTC time>"
// and the store starts empty. A key holding another type than the one read
// reads as absent; such values are kept in the file as they are.
// A failed write throws SettingsWriteError; memory keeps the new value and the
// file keeps the last complete save.
class SettingsStore : public QObject {
    Q_OBJECT
public:
    ~SettingsStore() override;

    // Opens the store kept in `filePath`, creating it on the first write.
    // A file already open in this process gives the same store; a file whose
    // previous store is gone is read once that store's saves have finished.
    // Throws SettingsOpenError when an existing file cannot be read.
    static QCoro::Task<std::shared_ptr<SettingsStore>> open(QString filePath);

    std::optional<QString> text(const QString& key) const;
    std::optional<qint64> integer(const QString& key) const;
    std::optional<QStringList> textList(const QString& key) const;
    // Whether the key holds a value of any kind.
    bool contains(const QString& key) const;

    QCoro::Task<> setText(QString key, QString value);
    QCoro::Task<> setInteger(QString key, qint64 value);
    QCoro::Task<> setTextList(QString key, QStringList value);
    QCoro::Task<> remove(QString key);

    QString filePath() const;
    // Where a damaged file found at open was moved, if one was.
    std::optional<QString> damagedFileMovedTo() const;

private:
    class Private;
    explicit SettingsStore(std::unique_ptr<Private> state);
    std::unique_ptr<Private> d;
};

} // namespace mirava
