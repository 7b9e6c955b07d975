/*
 * Runs the settings store against real files and compares what it answers from memory, what bytes
 * it leaves on disk and what a reopened store reads back. Tests that reopen a file first let the
 * earlier store go, usually by closing a block, because opening a path that is still open hands
 * back the same store and would show only its memory. Setters return tasks: waiting for one means
 * its save has ended, while holding one back lets a test look at the store before that. The
 * remaining tests put a chosen file, folder or blocker at the settings path before opening or
 * saving.
 */
#include "platform/settings_store.h"
#include "support/file_state.h"
#include "support/temp_data_dir.h"
#include "support/wait_for_task.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <vector>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened gives an empty array, the same as a file of zero bytes, so callers
// that must tell the two apart check for existence separately.
QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Matches siblings by the settings file's own name plus the damage suffix, so the settings file
// itself is not listed. The result holds bare names, not paths.
QStringList damagedFilesBeside(const QString& settingsPath) {
    const QFileInfo info(settingsPath);
    return info.dir().entryList({info.fileName() + u".damaged-*"_s}, QDir::Files, QDir::Name);
}

} // namespace

// Qt Test calls the private slots one by one, and a slot ending in _data supplies the rows for the
// slot of the same name. Each test makes its own TempDataDir, so no settings file carries over
// from one test or row to the next.
class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    // Opening alone must not create the file. A missing file is also not damage, so no kept path
    // is reported.
    void missingFileOpensEmpty() {
        TempDataDir data;
        const auto store = data.openSettings();
        QVERIFY(!store->contains(u"mirava_name"_s));
        QVERIFY(!store->text(u"mirava_name"_s));
        QVERIFY(!store->damagedFileKeptAt());
        QVERIFY(!QFileInfo::exists(data.settingsFilePath()));
    }

    // What each typed read gives for a value found in the file: only a value
    // of exactly the kind read is answered; everything else reads as absent.
    void readsOnlyTheMatchingKind_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QVariant>("asText");
        QTest::addColumn<QVariant>("asInteger");
        QTest::addColumn<QVariant>("asList");
        // An invalid QVariant stands for "reads as absent". It differs from a valid variant that
        // holds an empty value, which means the read must answer with that empty value.
        const QVariant none;
        QTest::newRow("text") << "\"Анна\""_ba << QVariant(u"Анна"_s) << none << none;
        // QVariant(QString()) is valid because it has a type, so this row expects a present but
        // empty text, not an absent one.
        QTest::newRow("empty text") << "\"\""_ba << QVariant(QString()) << none << none;
        QTest::newRow("digits as text") << "\"42\""_ba << QVariant(u"42"_s) << none << none;
        QTest::newRow("integer") << "28"_ba << none << QVariant(qint64(28)) << none;
        QTest::newRow("negative") << "-3"_ba << none << QVariant(qint64(-3)) << none;
        QTest::newRow("largest") << "9223372036854775807"_ba << none
                                 << QVariant(std::numeric_limits<qint64>::max()) << none;
        // This is 2^64 - 1, above the qint64 maximum of 2^63 - 1. The read must give nothing
        // rather than a wrapped or clamped number.
        QTest::newRow("beyond 64 bits") << "18446744073709551615"_ba << none << none << none;
        // The spelling decides the kind: 7.0 has no fractional part in value, yet it is written as
        // a fraction and so does not read as the integer 7.
        QTest::newRow("whole fraction") << "7.0"_ba << none << none << none;
        QTest::newRow("fraction") << "7.9"_ba << none << none << none;
        QTest::newRow("list") << "[\"day\", \"\", \"луна\"]"_ba << none << none
                              << QVariant(QStringList{u"day"_s, QString(), u"луна"_s});
        QTest::newRow("empty list") << "[]"_ba << none << none << QVariant(QStringList());
        // One element that is not text makes the whole list absent; the store does not return a
        // shortened list holding just "day".
        QTest::newRow("mixed list") << "[\"day\", 1]"_ba << none << none << none;
        QTest::newRow("null") << "null"_ba << none << none << none;
        QTest::newRow("boolean") << "true"_ba << none << none << none;
        QTest::newRow("object") << "{\"a\": \"b\"}"_ba << none << none << none;
    }
    void readsOnlyTheMatchingKind() {
        QFETCH(QByteArray, json);
        QFETCH(QVariant, asText);
        QFETCH(QVariant, asInteger);
        QFETCH(QVariant, asList);
        TempDataDir data;
        // The row's JSON is spliced in as raw bytes, so spellings such as 7.0 reach the store
        // untouched by any JSON writer.
        data.writeSettingsFile("{\"k\": " + json + "}");
        const auto store = data.openSettings();
        const QString key = u"k"_s;
        // Presence of the key is separate from its kind: contains() is true even for null or an
        // object, where all three typed reads give nothing.
        QVERIFY(store->contains(key));
        // Presence is compared before the value. QCOMPARE leaves the test on a mismatch, so the
        // dereference below is reached only when the optional holds something.
        QCOMPARE(store->text(key).has_value(), asText.isValid());
        if (asText.isValid())
            QCOMPARE(*store->text(key), asText.toString());
        QCOMPARE(store->integer(key).has_value(), asInteger.isValid());
        if (asInteger.isValid())
            QCOMPARE(*store->integer(key), asInteger.toLongLong());
        QCOMPARE(store->textList(key).has_value(), asList.isValid());
        if (asList.isValid())
            QCOMPARE(*store->textList(key), asList.toStringList());
        // A value of an unexpected kind does not make the file damaged; it stays in place.
        QVERIFY(!store->damagedFileKeptAt());
    }

    // Values written are answered at once from memory, stored as native JSON,
    // and read back the same after reopening.
    void writtenValuesSurviveReopening() {
        TempDataDir data;
        // The list includes an empty element and one with quotation marks, so both dropping
        // empties and faulty escaping would show up after reopening.
        const QStringList modules{u"day"_s, u"tarot"_s, QString(), u"связь \"в\" кавычках"_s};
        {
            const auto store = data.openSettings();
            // The task is kept instead of waited for, so that the read on the next line happens
            // before the test has waited for the save.
            auto nameWrite = store->setText(u"mirava_name"_s, u"Анна\n\"Мария\"\\"_s);
            QCOMPARE(store->text(u"mirava_name"_s), u"Анна\n\"Мария\"\\"_s);
            waitForTask(std::move(nameWrite));
            waitForTask(store->setInteger(u"mirava_cycle_length"_s, 28));
            waitForTask(store->setInteger(u"big"_s, std::numeric_limits<qint64>::min()));
            waitForTask(store->setTextList(u"mirava_enabled_modules"_s, modules));
            waitForTask(store->setTextList(u"empty"_s, {}));
            waitForTask(store->setText(u"ключ"_s, QString()));
        }
        // These checks look at the bytes themselves, since reopening through the store could not
        // reveal numbers or lists saved as quoted text. They also fix the layout: a space after
        // the colon, none between list elements.
        const QByteArray file = readFile(data.settingsFilePath());
        QVERIFY2(file.contains("\"mirava_cycle_length\": 28"), file.constData());
        QVERIFY2(file.contains("\"mirava_enabled_modules\": [\"day\",\"tarot\",\"\","),
                 file.constData());
        QJsonParseError parseError;
        QVERIFY(QJsonDocument::fromJson(file, &parseError).isObject());

        const auto store = data.openSettings();
        QCOMPARE(store->text(u"mirava_name"_s), u"Анна\n\"Мария\"\\"_s);
        QCOMPARE(store->integer(u"mirava_cycle_length"_s), 28);
        QCOMPARE(store->integer(u"big"_s), std::numeric_limits<qint64>::min());
        QCOMPARE(store->textList(u"mirava_enabled_modules"_s), modules);
        QCOMPARE(store->textList(u"empty"_s), QStringList());
        QCOMPARE(store->text(u"ключ"_s), QString());
    }

    // Keys written together land in one save: the file never holds some of
    // them without the others, and later changes of one key win.
    void changesAppliedTogether() {
        TempDataDir data;
        {
            const auto store = data.openSettings();
            // The key is saved beforehand so that the later remove() has something to take away;
            // otherwise its absence would prove nothing.
            waitForTask(store->setText(u"gone"_s, u"x"_s));
            SettingsChanges changes;
            // The calls chain on one SettingsChanges object and keep their order, so "twice" is
            // set to "first" and then "second", and only "second" may remain.
            changes.setText(u"date"_s, u"2026-12-15"_s)
                .setInteger(u"count"_s, 3)
                .setTextList(u"seen"_s, {u"a"_s, u"b"_s})
                .remove(u"gone"_s)
                .setText(u"twice"_s, u"first"_s)
                .setText(u"twice"_s, u"second"_s);
            QCoro::Task<> write = store->apply(std::move(changes));
            // Memory already shows the whole set, removal included, before the save is waited for.
            QCOMPARE(store->text(u"date"_s), u"2026-12-15"_s);
            QVERIFY(!store->contains(u"gone"_s));
            waitForTask(std::move(write));
        }
        const auto store = data.openSettings();
        QCOMPARE(store->text(u"date"_s), u"2026-12-15"_s);
        QCOMPARE(store->integer(u"count"_s), 3);
        QCOMPARE(store->textList(u"seen"_s), (QStringList{u"a"_s, u"b"_s}));
        QVERIFY(!store->contains(u"gone"_s));
        QCOMPARE(store->text(u"twice"_s), u"second"_s);
    }

    // A key holds one value of one kind. Setting 5 over "text" replaces it, so text() gives
    // nothing afterwards instead of the old text or "5".
    void overwritingWithAnotherKindAndRemoving() {
        TempDataDir data;
        {
            const auto store = data.openSettings();
            waitForTask(store->setText(u"a"_s, u"text"_s));
            waitForTask(store->setInteger(u"a"_s, 5));
            QVERIFY(!store->text(u"a"_s));
            waitForTask(store->setText(u"b"_s, u"gone soon"_s));
            waitForTask(store->remove(u"b"_s));
            QVERIFY(!store->contains(u"b"_s));
            // Removing a key that does not exist must complete normally; an exception would come
            // out of waitForTask and fail the test.
            waitForTask(store->remove(u"never there"_s));
        }
        const auto store = data.openSettings();
        QCOMPARE(store->integer(u"a"_s), 5);
        QVERIFY(!store->text(u"a"_s));
        QVERIFY(!store->contains(u"b"_s));
    }

    // Values of kinds the store does not read are kept in the file as found.
    void foreignValuesSurviveAWrite() {
        TempDataDir data;
        data.writeSettingsFile(R"({"ratio": 7.0, "nested": {"x": [1, true]}, "n": 3})");
        {
            const auto store = data.openSettings();
            waitForTask(store->setText(u"mirava_sign"_s, u"aries"_s));
        }
        const QJsonObject saved =
            QJsonDocument::fromJson(readFile(data.settingsFilePath())).object();
        QCOMPARE(saved.value(u"ratio"_s).toDouble(), 7.0);
        QCOMPARE(saved.value(u"nested"_s).toObject().value(u"x"_s).toArray().size(), 2);
        QCOMPARE(saved.value(u"n"_s).toInteger(), 3);
        QVERIFY(readFile(data.settingsFilePath()).contains("7.0"));
        QCOMPARE(saved.value(u"mirava_sign"_s).toString(), u"aries"_s);
    }

    // Many writes issued without waiting in between reach the disk in the
    // order issued: the last value of a key wins and no key is lost.
    void writesIssuedTogetherKeepTheirOrder() {
        // The loop issues 808 writes: two for each of 400 rounds, plus a removal in the 8 rounds
        // where i is 0, 50, ... 350.
        TempDataDir data;
        const int count = 400;
        {
            const auto store = data.openSettings();
            std::vector<QCoro::Task<>> writes;
            for (int i = 0; i < count; ++i) {
                writes.push_back(store->setInteger(u"counter"_s, i));
                writes.push_back(store->setText(u"key_%1"_s.arg(i), QString::number(i)));
                // The removal follows the setting of the same key directly, so swapping just these
                // two writes would leave the key in the file.
                if (i % 50 == 0)
                    writes.push_back(store->remove(u"key_%1"_s.arg(i)));
            }
            // Memory must already show 399, the last value issued, before any of the tasks has
            // been waited for.
            QCOMPARE(store->integer(u"counter"_s), count - 1);
            for (QCoro::Task<>& write : writes)
                waitForTask(std::move(write));
        }
        const auto store = data.openSettings();
        QCOMPARE(store->integer(u"counter"_s), count - 1);
        for (int i = 0; i < count; ++i) {
            const auto value = store->text(u"key_%1"_s.arg(i));
            if (i % 50 == 0)
                QVERIFY(!value);
            else
                QCOMPARE(value, QString::number(i));
        }
    }

    // Writes are made to fail for real, also as root: the folder that holds
    // the settings file is moved away and a regular file takes its name, so
    // the save cannot create its temporary file there (ENOTDIR).
    void failedWriteThrowsAndKeepsTheLastGoodFile() {
        TempDataDir data;
        const QString folder = data.filePath(u"profile"_s);
        const QString settingsPath = folder + u"/settings.json"_s;
        auto store = waitForTask(SettingsStore::open(settingsPath));
        waitForTask(store->setText(u"a"_s, u"first"_s));
        const QByteArray lastGood = readFile(settingsPath);

        QVERIFY(QDir().rename(folder, folder + u"-away"_s));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        try {
            waitForTask(store->setText(u"b"_s, u"second"_s));
            QFAIL("the write should have failed");
        } catch (const SettingsWriteError& error) {
            const QString message = QString::fromUtf8(error.what());
            QVERIFY2(message.contains(QDir::toNativeSeparators(settingsPath)), error.what());
        }
        // The failed save does not roll memory back: "b" stays readable and is still due to reach
        // the disk with a later save.
        QCOMPARE(store->text(u"b"_s), u"second"_s);

        // The blocking file has to go first, since the folder cannot take its old name back while
        // that file holds it.
        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().rename(folder + u"-away"_s, folder));
        QCOMPARE(readFile(settingsPath), lastGood);
        // The settings file must be the folder's only file, so the failed save left no temporary
        // file behind.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{u"settings.json"_s});

        // This save succeeds and carries "b" along with "c", which is why the reopened store below
        // finds all three keys although the write of "b" threw.
        waitForTask(store->setText(u"c"_s, u"third"_s));
        // The QPointer turns null when the store is destroyed. That proves no one else still holds
        // it, so the next open has to read the disk.
        const QPointer<SettingsStore> first = store.get();
        store.reset();
        QVERIFY(!first);
        const auto reopened = waitForTask(SettingsStore::open(settingsPath));
        QCOMPARE(reopened->text(u"a"_s), u"first"_s);
        QCOMPARE(reopened->text(u"b"_s), u"second"_s);
        QCOMPARE(reopened->text(u"c"_s), u"third"_s);
    }

    // Two stores of one file would overwrite each other's keys: opening a
    // file that is already open, also while it is still being read, gives
    // the store that is open.
    void openingAnOpenFileGivesTheSameStore() {
        TempDataDir data;
        data.writeSettingsFile(R"({"a": "1"})");
        // The first open is started but not waited for, so the second one is asked for while the
        // first is still pending.
        QCoro::Task<std::shared_ptr<SettingsStore>> pending =
            SettingsStore::open(data.settingsFilePath());
        const auto store = data.openSettings();
        QCOMPARE(waitForTask(std::move(pending)), store);
        // The "./" spells the same file differently, so the match cannot rest on comparing path
        // strings as given.
        QCOMPARE(waitForTask(SettingsStore::open(QDir(data.path()).filePath(u"./settings.json"_s))),
                 store);
    }

    void unreadableFileFailsToOpen() {
        TempDataDir data;
        // A folder stands where the file should be. That is a failure to read, not damaged
        // content, so opening throws instead of moving it aside.
        QVERIFY(QDir().mkpath(data.settingsFilePath()));
        QVERIFY_THROWS_EXCEPTION(SettingsOpenError, data.openSettings());
    }

    void damagedFileIsMovedAside_data() {
        QTest::addColumn<QByteArray>("damaged");
        QTest::newRow("not json") << "mirava_name=Анна"_ba;
        QTest::newRow("truncated") << "{\"mirava_name\": \"Ан"_ba;
        // A file of zero bytes counts as damaged, unlike a missing file, which opens as an empty
        // store with nothing kept.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("list at the top") << "[\"a\", \"b\"]"_ba;
        QTest::newRow("text at the top") << "\"a\""_ba;
        // The brackets balance and the top is an object, so only the depth of nesting makes this
        // content unacceptable.
        QTest::newRow("nested 100000 deep")
            << "{\"x\": "_ba + QByteArray(100000, '[') + QByteArray(100000, ']') + "}"_ba;
        QTest::newRow("invalid UTF-8 and not json") << "{\"mirava_name\": \xff}"_ba;
    }
    void damagedFileIsMovedAside() {
        QFETCH(QByteArray, damaged);
        TempDataDir data;
        data.writeSettingsFile(damaged);
        const auto store = data.openSettings();
        QVERIFY(!store->contains(u"mirava_name"_s));
        const std::optional<QString> movedTo = store->damagedFileKeptAt();
        QVERIFY(movedTo);
        // The name carries a UTC date and time, for example
        // settings.json.damaged-20260307T090000Z. The optional ending such as -2 allows for
        // several names within one second.
        QVERIFY2(QFileInfo(*movedTo).fileName().contains(
                     QRegularExpression(u"^settings\\.json\\.damaged-\\d{8}T\\d{6}Z(-\\d+)?$"_s)),
                 qPrintable(*movedTo));
        QCOMPARE(readFile(*movedTo), damaged);
        // The damaged file is moved, not copied, and opening puts no fresh file in its place.
        QVERIFY(!QFileInfo::exists(data.settingsFilePath()));
    }

    // A save that would leave the file's text as it is writes nothing: the
    // file keeps its time of modification. A change is saved as ever.
    void savesThatChangeNothingWriteNothing() {
        TempDataDir data;
        const QString path = data.settingsFilePath();
        const auto store = data.openSettings();
        waitForTask(store->setText(u"mirava_name"_s, u"Анна"_s));
        waitForTask(store->setInteger(u"mirava_cycle_length"_s, 28));
        const QByteArray saved = readFile(path);
        // A date far in the past makes any rewrite visible. With the real time of the first save,
        // a quick second save could carry the same timestamp.
        const QDateTime past(QDate(2020, 1, 1), QTime(12, 0), Qt::UTC);
        QVERIFY(test::setModifiedAt(path, past));

        waitForTask(store->setText(u"mirava_name"_s, u"Анна"_s));
        // Setting 28 again and removing an absent key in one batch still adds up to an unchanged
        // text, so the batch must not touch the file either.
        waitForTask(store->apply(
            SettingsChanges().setInteger(u"mirava_cycle_length"_s, 28).remove(u"absent"_s)));
        waitForTask(store->remove(u"absent"_s));
        QCOMPARE(test::modifiedAt(path), past);
        QCOMPARE(readFile(path), saved);

        waitForTask(store->setText(u"mirava_name"_s, u"Ольга"_s));
        QVERIFY(test::modifiedAt(path) != past);
        QCOMPARE(data.openSettings()->text(u"mirava_name"_s), u"Ольга"_s);
    }

    // Two damaged files met one after the other (within the same second) are
    // both kept; the second never replaces the first.
    void damagedFilesAreNeverOverwritten() {
        TempDataDir data;
        data.writeSettingsFile("first damage");
        // The store is a temporary that ends with this statement. The next open therefore reads
        // the second damaged file instead of returning the first store.
        const std::optional<QString> firstMovedTo = data.openSettings()->damagedFileKeptAt();
        data.writeSettingsFile("second damage");
        const std::optional<QString> secondMovedTo = data.openSettings()->damagedFileKeptAt();
        QVERIFY(firstMovedTo && secondMovedTo);
        QVERIFY(*firstMovedTo != *secondMovedTo);
        QCOMPARE(readFile(*firstMovedTo), "first damage"_ba);
        QCOMPARE(readFile(*secondMovedTo), "second damage"_ba);
        QCOMPARE(damagedFilesBeside(data.settingsFilePath()).size(), 2);
    }

    // The store may go away while its writes are still being saved: the
    // saves finish and their tasks complete. Reopening the file at once sees
    // those writes, and the next write does not undo them.
    void storeDestroyedWhileWritesAreInFlight() {
        TempDataDir data;
        // The tasks are declared outside the block so that they outlive the store that issued
        // them.
        std::vector<QCoro::Task<>> writes;
        {
            const auto store = data.openSettings();
            // Fifty values of 20,000 characters come to a million in all, which gives the saves
            // real work to do when the store goes away.
            const QString bulk(20000, u'x');
            for (int i = 0; i < 50; ++i)
                writes.push_back(store->setText(u"key_%1"_s.arg(i), bulk));
        }
        {
            const auto reopened = data.openSettings();
            for (int i = 0; i < 50; ++i)
                QVERIFY(reopened->contains(u"key_%1"_s.arg(i)));
            // This save starts from what the reopened store holds. Had it missed the earlier
            // writes, the file would end up without those keys, and the last loop would notice.
            waitForTask(reopened->setText(u"later"_s, u"1"_s));
        }
        for (QCoro::Task<>& write : writes)
            waitForTask(std::move(write));
        const auto store = data.openSettings();
        QVERIFY(store->contains(u"later"_s));
        for (int i = 0; i < 50; ++i)
            QVERIFY(store->contains(u"key_%1"_s.arg(i)));
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settings_store.moc"
