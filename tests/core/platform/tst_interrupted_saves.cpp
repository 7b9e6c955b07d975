/*
 * Checks which names removeInterruptedSaves deletes when it is given the path of a settings file.
 * Each data row creates one file in a fresh temporary folder, runs the removal, and compares both
 * the disk and the returned list of paths. A second test puts a folder and, on Unix, a symbolic
 * link under matching names and expects both to survive.
 */
#include "platform/interrupted_saves.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mirava;

// Leftovers of cut-short saves beside the settings file go; every other
// file stays.
class TestInterruptedSaves : public QObject {
    Q_OBJECT
private slots:
    void onlyLeftoversOfTheFileGo_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removed");
        QTest::newRow("letters") << u"settings.json.aBcDeF"_s << true;
        QTest::newRow("letters and process id") << u"settings.json.Ab1234"_s << true;
        QTest::newRow("the file itself") << u"settings.json"_s << false;
        QTest::newRow("damaged copy kept") << u"settings.json.damaged-20261215T101500Z"_s << false;
        // The suffix must be exactly six characters long, so one fewer and one more are both
        // tried.
        QTest::newRow("five characters") << u"settings.json.abcde"_s << false;
        QTest::newRow("seven characters") << u"settings.json.abcdefg"_s << false;
        QTest::newRow("not a letter or digit") << u"settings.json.ab-cde"_s << false;
        // Six characters long, so only the alphabet rules it out: a check by Unicode class, such
        // as QChar::isLetter, would accept ж and delete the file.
        QTest::newRow("not a Latin letter") << u"settings.json.abcdeж"_s << false;
        QTest::newRow("no dot") << u"settings.jsonxaBcDeF"_s << false;
        QTest::newRow("another file's leftover") << u"companion.bin.aBcDeF"_s << false;
        QTest::newRow("prefix of another name") << u"xsettings.json.aBcDeF"_s << false;
        QTest::newRow("lock file") << u"instance.lock"_s << false;
    }

    void onlyLeftoversOfTheFileGo() {
        QFETCH(QString, name);
        QFETCH(bool, removed);
        QTemporaryDir data;
        const QString path = data.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{}");
        file.close();

        const QStringList gone = removeInterruptedSaves(data.filePath(u"settings.json"_s));
        QCOMPARE(QFile::exists(path), !removed);
        // The returned paths must be absolute, and a file that stays must not be listed either.
        QCOMPARE(gone, removed ? QStringList{QFileInfo(path).absoluteFilePath()} : QStringList());
    }

    // A folder or a link of that form is not a leftover of ours. (A link
    // made by QFile::link on Windows is a shortcut, an ordinary file there.)
    void foldersAndLinksStay() {
        QTemporaryDir data;
        QVERIFY(QDir(data.path()).mkdir(u"settings.json.aBcDeF"_s));
        QFile target(data.filePath(u"elsewhere"_s));
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.close();
#ifdef Q_OS_UNIX
        // The link points at an existing ordinary file, so a check that follows links would take
        // it for a leftover.
        QVERIFY(QFile::link(target.fileName(), data.filePath(u"settings.json.GhIjKl"_s)));
#endif

        QCOMPARE(removeInterruptedSaves(data.filePath(u"settings.json"_s)), QStringList());
        QVERIFY(QFileInfo(data.filePath(u"settings.json.aBcDeF"_s)).isDir());
#ifdef Q_OS_UNIX
        QVERIFY(QFileInfo(data.filePath(u"settings.json.GhIjKl"_s)).isSymLink());
#endif
        QVERIFY(target.exists());
    }
};

QTEST_GUILESS_MAIN(TestInterruptedSaves)
#include "tst_interrupted_saves.moc"
