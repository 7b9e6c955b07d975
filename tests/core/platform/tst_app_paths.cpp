#include "platform/app_paths.h"
#include "platform/settings_store.h"
#include "platform/url_opener.h"
#include "support/recording_opener.h"
#include "support/wait_for_task.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace mirava;
using namespace Qt::StringLiterals;

class TestAppPaths : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void givenDataFolderIsCreatedAndHoldsTheSettings() {
        QTemporaryDir root;
        const QString folder = root.filePath(u"nested/data"_s);
        const AppPaths paths(folder);
        QCOMPARE(paths.dataDir(), folder);
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(paths.settingsFilePath(), folder + u"/settings.json"_s);
        QCOMPARE(paths.executableDir(), QCoreApplication::applicationDirPath());
    }

    void defaultDataFolderIsTheApplicationDataOfMirava() {
        const QString runningName = QCoreApplication::applicationName();
        const AppPaths paths;
        QCOMPARE(QFileInfo(paths.dataDir()).fileName(), u"Mirava"_s);
        QVERIFY(QFileInfo(paths.dataDir()).isDir());
        QCOMPARE(QCoreApplication::applicationName(), runningName);
    }

    // Windows limits a plain path to 260 characters; a data folder below a
    // long user profile or a deep --data-dir must still hold the settings.
    void dataFolderPastTheWindowsPathLimitHoldsTheSettings() {
        QTemporaryDir root;
        QString folder = root.path();
        while (folder.size() <= 300)
            folder += u"/очень длинная папка данных"_s;
        const AppPaths paths(folder);
        QVERIFY(paths.settingsFilePath().size() > 260);
        {
            const auto store = waitForTask(SettingsStore::open(paths.settingsFilePath()));
            waitForTask(store->setText(u"mirava_name"_s, u"Анна"_s));
        }
        QVERIFY(QFileInfo::exists(paths.settingsFilePath()));
        const auto reopened = waitForTask(SettingsStore::open(paths.settingsFilePath()));
        QCOMPARE(reopened->text(u"mirava_name"_s), std::optional(u"Анна"_s));
    }

    // Folders that cannot hold the settings, also for root: the error names
    // the folder.
    void unusableDataFolderIsAnError_data() {
        QTest::addColumn<QString>("relativeToRoot");
        QTest::addColumn<QString>("absolute");
        QTest::newRow("below a file") << u"file/data"_s << QString();
        QTest::newRow("a file") << u"file"_s << QString();
#ifdef Q_OS_LINUX
        QTest::newRow("pseudo file system") << QString() << u"/proc/self"_s;
#endif
    }
    void unusableDataFolderIsAnError() {
        QFETCH(QString, relativeToRoot);
        QFETCH(QString, absolute);
        QTemporaryDir root;
        QFile blocker(root.filePath(u"file"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString folder = absolute.isEmpty() ? root.filePath(relativeToRoot) : absolute;
        try {
            const AppPaths paths(folder);
            QFAIL("the folder should have been refused");
        } catch (const AppPathsError& error) {
            QCOMPARE(error.folder(), folder);
            QVERIFY2(QString::fromUtf8(error.what()).contains(QDir::toNativeSeparators(folder)),
                     error.what());
        }
        QVERIFY(QDir(root.path()).entryList(QDir::Files | QDir::Hidden) == QStringList{u"file"_s});
    }

    void onlyWebAddressesReachTheOpener_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("https") << u"https://career.habr.com/vacancies/1?x=1"_s << true;
        QTest::newRow("http") << u"http://hh.ru/"_s << true;
        QTest::newRow("upper-case scheme") << u"HTTPS://example.com"_s << true;
        QTest::newRow("file") << u"file:///etc/passwd"_s << false;
        QTest::newRow("javascript") << u"javascript:alert(1)"_s << false;
        QTest::newRow("custom scheme") << u"ms-settings:network"_s << false;
        QTest::newRow("no host") << u"https:///path"_s << false;
        QTest::newRow("relative") << u"/download/mirava.exe"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void onlyWebAddressesReachTheOpener() {
        QFETCH(QString, address);
        QFETCH(bool, handedOver);
        RecordingOpener opener;
        const QUrl url(address);
        QCOMPARE(openWebAddress(opener, url), handedOver);
        QCOMPARE(opener.opened, handedOver ? QList<QUrl>{url} : QList<QUrl>());
    }
};

QTEST_GUILESS_MAIN(TestAppPaths)
#include "tst_app_paths.moc"
