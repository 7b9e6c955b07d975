#include "platform/settings_store.h"
#include "shell/application_settings.h"
#include "support/temp_data_dir.h"
#include "support/wait_for_task.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTest>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

const QString replacement(1, QChar::ReplacementCharacter);

std::shared_ptr<SettingsStore> openWithKnownKinds(const TempDataDir& data) {
    return waitForTask(openApplicationSettings(data.settingsFilePath()));
}

// A profile as the application writes it, about 7 KB with its journal.
QByteArray profileEntries() {
    return "{\n    \"mirava_birthday\": \"1990-05-17\",\n"
           "    \"mirava_journal_entry\": \"" +
           QByteArray(5000, 'j') +
           "\",\n    \"mirava_name\": \"Анна\",\n    \"mirava_phone\": \"+7 900 000-00-00\"";
}

// A file kept aside is the file as found, beside the settings file; the
// settings file itself is sound again, so the next start finds no damage and
// the same keys.
void checkRestoredOnce(const TempDataDir& data, const QString& keptAt, const QByteArray& found,
                       const QStringList& keys) {
    QCOMPARE(readFile(keptAt), found);
    QCOMPARE(QFileInfo(keptAt).dir(), QFileInfo(data.settingsFilePath()).dir());
    QVERIFY(QJsonDocument::fromJson(readFile(data.settingsFilePath())).isObject());
    const auto reopened = openWithKnownKinds(data);
    QVERIFY(!reopened->damagedFileKeptAt());
    QCOMPARE(reopened->damageFound(), SettingsDamage::none);
    for (const QString& key : keys)
        QVERIFY2(reopened->contains(key), qPrintable(key));
}

} // namespace

// A damaged settings file keeps every key that can still be read; the file as
// found is kept beside it.
class TestSettingsDamage : public QObject {
    Q_OBJECT
private slots:
    void readableKeysAreRecovered_data() {
        QTest::addColumn<QByteArray>("damagedEntry");
        QTest::addColumn<QString>("damagedKey");
        QTest::addColumn<QVariant>("recoveredValue");
        QTest::newRow("bad byte in a text")
            << "\"mirava_name\": \"\xd0\x90\xffнна\""_ba << u"mirava_name"_s
            << QVariant(u"А"_s + replacement + u"нна"_s);
        QTest::newRow("truncated sequence at the end of a text")
            << "\"mirava_name\": \"Анна\xd0\""_ba << u"mirava_name"_s
            << QVariant(u"Анна"_s + replacement);
        QTest::newRow("bad byte in a key")
            << "\"mirava_\xfe\": \"x\""_ba << u"mirava_"_s + replacement << QVariant(u"x"_s);
        QTest::newRow("bad byte in a list")
            << "\"mirava_enabled_modules\": [\"day\", \"\xc0\xaf\"]"_ba
            << u"mirava_enabled_modules"_s
            << QVariant(QStringList{u"day"_s, replacement + replacement});
    }
    void readableKeysAreRecovered() {
        QFETCH(QByteArray, damagedEntry);
        QFETCH(QString, damagedKey);
        QFETCH(QVariant, recoveredValue);
        TempDataDir data;
        const QByteArray damaged = "{\n    " + damagedEntry +
                                   ",\n    \"mirava_phone\": \"+7 900 000-00-00\",\n"
                                   "    \"mirava_birthday\": \"1990-05-17\",\n"
                                   "    \"mirava_cycle_length\": 28\n}\n";
        data.writeSettingsFile(damaged);
        QString keptAt;
        {
            const auto store = data.openSettings();
            QCOMPARE(store->damageFound(), SettingsDamage::repaired);
            QVERIFY(store->damagedFileKeptAt());
            keptAt = *store->damagedFileKeptAt();
            QCOMPARE(store->text(u"mirava_phone"_s), u"+7 900 000-00-00"_s);
            QCOMPARE(store->text(u"mirava_birthday"_s), u"1990-05-17"_s);
            QCOMPARE(store->integer(u"mirava_cycle_length"_s), 28);
            if (recoveredValue.typeId() == QMetaType::QStringList)
                QCOMPARE(store->textList(damagedKey), recoveredValue.toStringList());
            else
                QCOMPARE(store->text(damagedKey), recoveredValue.toString());
        }
        // The copy holds the file exactly as found; the file itself is valid
        // again, so the next start finds nothing damaged and the same keys.
        QCOMPARE(readFile(keptAt), damaged);
        QCOMPARE(QFileInfo(keptAt).dir(), QFileInfo(data.settingsFilePath()).dir());
        QVERIFY(QJsonDocument::fromJson(readFile(data.settingsFilePath())).isObject());
        const auto reopened = data.openSettings();
        QVERIFY(!reopened->damagedFileKeptAt());
        QCOMPARE(reopened->damageFound(), SettingsDamage::none);
        QCOMPARE(reopened->text(u"mirava_phone"_s), u"+7 900 000-00-00"_s);
        QCOMPARE(reopened->text(u"mirava_birthday"_s), u"1990-05-17"_s);
        QVERIFY(reopened->contains(damagedKey));
    }

    // A file cut short or broken further on keeps each top-level entry that
    // is whole before the damage. A number or word at the damage may have
    // been cut short, so it is dropped; a text, list or object that closes
    // is whole.
    void entriesBeforeTheDamageAreKept_data() {
        QTest::addColumn<QByteArray>("damaged");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("dropped");
        const QStringList profile{u"mirava_birthday"_s, u"mirava_journal_entry"_s, u"mirava_name"_s,
                                  u"mirava_phone"_s};
        QTest::newRow("cut inside a text") << profileEntries() + ",\n    \"mirava_sign\": \"pis"_ba
                                           << profile << QStringList{u"mirava_sign"_s};
        QTest::newRow("cut after a comma")
            << profileEntries() + ",\n"_ba << profile << QStringList();
        QTest::newRow("cut right after a text") << profileEntries() << profile << QStringList();
        QTest::newRow("cut after a number")
            << profileEntries() + ",\n    \"mirava_vpn_device_id\": 12"_ba << profile
            << QStringList{u"mirava_vpn_device_id"_s};
        QTest::newRow("cut inside a list")
            << profileEntries() + ",\n    \"mirava_enabled_modules\": [\"day\", \"lo"_ba << profile
            << QStringList{u"mirava_enabled_modules"_s};
        QTest::newRow("cut inside a key")
            << profileEntries() + ",\n    \"mirava_si"_ba << profile << QStringList();
        QTest::newRow("garbage in the middle")
            << profileEntries() + ",\n    \"mirava_sign\" \"leo\", \"mirava_cycle_length\": 28}"_ba
            << profile << QStringList{u"mirava_sign"_s, u"mirava_cycle_length"_s};
        QTest::newRow("bad byte, then not JSON")
            << "{\"mirava_name\": \"a\"\xff}"_ba << QStringList{u"mirava_name"_s} << QStringList();
        QTest::newRow("a value nested too deep")
            << "{\"mirava_name\": \"Анна\", \"x\": "_ba + QByteArray(100000, '[') +
                   QByteArray(100000, ']') + "}"_ba
            << QStringList{u"mirava_name"_s} << QStringList{u"x"_s};
    }
    void entriesBeforeTheDamageAreKept() {
        QFETCH(QByteArray, damaged);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, dropped);
        TempDataDir data;
        data.writeSettingsFile(damaged);
        QString keptAt;
        {
            const auto store = openWithKnownKinds(data);
            QCOMPARE(store->damageFound(), SettingsDamage::partlyRestored);
            QVERIFY(store->damagedFileKeptAt());
            keptAt = *store->damagedFileKeptAt();
            for (const QString& key : kept)
                QVERIFY2(store->contains(key), qPrintable(key));
            for (const QString& key : dropped)
                QVERIFY2(!store->contains(key), qPrintable(key));
            if (kept.contains(u"mirava_journal_entry"_s)) {
                QCOMPARE(store->text(u"mirava_name"_s), u"Анна"_s);
                QCOMPARE(store->text(u"mirava_journal_entry"_s), QString(5000, u'j'));
            }
        }
        checkRestoredOnce(data, keptAt, damaged, kept);
    }

    // A known key holding another kind of value than the application writes
    // is damage: it is left out, the rest is kept, and the file as found is
    // kept beside. Unknown keys hold whatever they hold.
    void knownKeysOfAnotherKindAreDamage_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("key");
        QTest::newRow("number for a text") << R"("mirava_name": 5)"_ba << u"mirava_name"_s;
        QTest::newRow("text for a number")
            << R"("mirava_cycle_length": "28")"_ba << u"mirava_cycle_length"_s;
        QTest::newRow("fraction for a number")
            << R"("mirava_window_width": 480.5)"_ba << u"mirava_window_width"_s;
        QTest::newRow("text for a list")
            << R"("mirava_enabled_modules": "day")"_ba << u"mirava_enabled_modules"_s;
        QTest::newRow("list holding a number")
            << R"("career_seen_vacancy_ids_v1": ["a", 1])"_ba << u"career_seen_vacancy_ids_v1"_s;
        QTest::newRow("object for a stored forecast")
            << R"("mirava_daily_content_2026-03-07_leo": {"a": 1})"_ba
            << u"mirava_daily_content_2026-03-07_leo"_s;
        QTest::newRow("null for a text") << R"("mirava_birthday": null)"_ba << u"mirava_birthday"_s;
    }
    void knownKeysOfAnotherKindAreDamage() {
        QFETCH(QByteArray, entry);
        QFETCH(QString, key);
        TempDataDir data;
        const QByteArray found =
            R"({"mirava_phone": "+7 900", "other_program": {"x": [1.5]}, )"_ba + entry + "}";
        data.writeSettingsFile(found);
        QString keptAt;
        {
            const auto store = openWithKnownKinds(data);
            QCOMPARE(store->damageFound(), SettingsDamage::partlyRestored);
            QVERIFY(store->damagedFileKeptAt());
            keptAt = *store->damagedFileKeptAt();
            QVERIFY(!store->contains(key));
            QCOMPARE(store->text(u"mirava_phone"_s), u"+7 900"_s);
            QVERIFY(store->contains(u"other_program"_s));
        }
        checkRestoredOnce(data, keptAt, found, {u"mirava_phone"_s, u"other_program"_s});
    }

    // Values of any kind under keys the application does not know, or known
    // keys of the right kind, are no damage.
    void fittingKindsAreNoDamage() {
        TempDataDir data;
        const QByteArray found =
            R"({"mirava_name": "Анна", "mirava_cycle_length": 28, "mirava_enabled_modules": [],)"
            R"( "mirava_daily_content_index": ["k"], "someone_else": [1, {"a": null}]})"_ba;
        data.writeSettingsFile(found);
        const auto store = openWithKnownKinds(data);
        QCOMPARE(store->damageFound(), SettingsDamage::none);
        QVERIFY(!store->damagedFileKeptAt());
        QCOMPARE(readFile(data.settingsFilePath()), found);
    }

    // A file beyond the size limit is not read: it is moved aside whole and
    // the store starts empty. One of exactly the limit is read.
    void fileBeyondTheLimitIsSetAside_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("read");
        QTest::newRow("at the limit") << settingsFileSizeLimit << true;
        QTest::newRow("one byte more") << settingsFileSizeLimit + 1 << false;
    }
    void fileBeyondTheLimitIsSetAside() {
        QFETCH(qint64, size);
        QFETCH(bool, read);
        TempDataDir data;
        const QByteArray head = "{\"mirava_name\": \"Анна\", \"padding\": \""_ba;
        const QByteArray found = head + QByteArray(size - head.size() - 2, 'x') + "\"}";
        QCOMPARE(found.size(), size);
        data.writeSettingsFile(found);
        const auto store = openWithKnownKinds(data);
        QCOMPARE(store->contains(u"mirava_name"_s), read);
        if (read) {
            QCOMPARE(store->damageFound(), SettingsDamage::none);
            return;
        }
        QCOMPARE(store->damageFound(), SettingsDamage::tooLarge);
        QVERIFY(store->damagedFileKeptAt());
        QVERIFY(!QFileInfo::exists(data.settingsFilePath()));
        QCOMPARE(readFile(*store->damagedFileKeptAt()), found);
    }
};

QTEST_GUILESS_MAIN(TestSettingsDamage)
#include "tst_settings_damage.moc"
