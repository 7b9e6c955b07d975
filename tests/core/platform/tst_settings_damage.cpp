#include "platform/settings_store.h"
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

} // namespace

// A settings file whose only damage is invalid UTF-8 keeps every key that can
// still be read; the file as found is kept beside it.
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
            QVERIFY(store->damagedFileRecovered());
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
        QVERIFY(!reopened->damagedFileRecovered());
        QCOMPARE(reopened->text(u"mirava_phone"_s), u"+7 900 000-00-00"_s);
        QCOMPARE(reopened->text(u"mirava_birthday"_s), u"1990-05-17"_s);
        QVERIFY(reopened->contains(damagedKey));
    }
};

QTEST_GUILESS_MAIN(TestSettingsDamage)
#include "tst_settings_damage.moc"
