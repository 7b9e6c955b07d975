#include "platform/app_paths.h"
#include "platform/settings_store.h"
#include "support/temp_data_dir.h"
#include "support/wait_for_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

#ifdef Q_OS_UNIX
// The permission bits of a file or folder, as the system reports them.
int modeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}
#endif

} // namespace

// The data folder and the settings file hold personal data: on POSIX systems
// only their owner may read them.
class TestPrivateFiles : public QObject {
    Q_OBJECT
private slots:
#ifdef Q_OS_UNIX
    void createdDataFolderIsOwnerOnly() {
        QTemporaryDir root;
        const QString folder = root.filePath(u"parent/data"_s);
        const AppPaths paths(folder);
        QCOMPARE(modeOf(folder), 0700);
        // A folder that already existed keeps the mode its owner gave it.
        QVERIFY(QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ReadOther |
                                                  QFile::ExeOther));
        const AppPaths again(folder);
        QCOMPARE(modeOf(folder), 0705);
    }

    void settingsFileIsOwnerOnly_data() {
        QTest::addColumn<QByteArray>("earlierFile");
        QTest::newRow("new file") << QByteArray();
        QTest::newRow("earlier file readable by all") << "{\"a\": \"1\"}"_ba;
    }
    void settingsFileIsOwnerOnly() {
        QFETCH(QByteArray, earlierFile);
        TempDataDir data;
        if (!earlierFile.isEmpty()) {
            data.writeSettingsFile(earlierFile);
            QVERIFY(::chmod(QFile::encodeName(data.settingsFilePath()).constData(), 0644) == 0);
        }
        const auto store = data.openSettings();
        waitForTask(store->setText(u"mirava_phone"_s, u"+7 900 000-00-00"_s));
        QCOMPARE(modeOf(data.settingsFilePath()), 0600);
    }

    // The folder of the settings file, gone since the start, comes back
    // owner-only with the next write.
    void settingsFolderCreatedByAWriteIsOwnerOnly() {
        TempDataDir data;
        const QString folder = data.filePath(u"profile"_s);
        const auto store = waitForTask(SettingsStore::open(folder + u"/settings.json"_s));
        waitForTask(store->setText(u"mirava_name"_s, u"Анна"_s));
        QCOMPARE(modeOf(folder), 0700);
        QCOMPARE(modeOf(folder + u"/settings.json"_s), 0600);
    }

    void copyOfADamagedFileIsOwnerOnly() {
        TempDataDir data;
        data.writeSettingsFile("{\"mirava_name\": \"\xff\"}"_ba);
        QVERIFY(::chmod(QFile::encodeName(data.settingsFilePath()).constData(), 0644) == 0);
        const auto store = data.openSettings();
        QVERIFY(store->damagedFileKeptAt());
        QCOMPARE(modeOf(*store->damagedFileKeptAt()), 0600);
        QCOMPARE(modeOf(data.settingsFilePath()), 0600);
    }
#endif
};

QTEST_GUILESS_MAIN(TestPrivateFiles)
#include "tst_private_files.moc"
