/*
 * Starts the built application on folders that cannot be written and expects exit code 2, one
 * message naming the folder and no screenshot. The rows hold just paths; the test function creates
 * the blocking file they rely on.
 */
#include "support/built_program.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The application refuses a data folder it cannot write in, before any
// window: every save would otherwise be lost without a word.
class TestDataFolderRefusal : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;

private slots:
    void unwritableDataFolderIsRefused_data() {
        QTest::addColumn<QString>("folder");
        // A regular file where the folder should be stops root as well.
        QTest::newRow("a file") << m_work.filePath(u"file"_s);
        // The parent is a regular file, so the folder cannot be created either.
        QTest::newRow("below a file") << m_work.filePath(u"file/data"_s);
#ifdef Q_OS_LINUX
        // This folder exists, but the kernel lets nobody create files in it, root included.
        QTest::newRow("pseudo file system") << u"/proc/self"_s;
#endif
    }
    void unwritableDataFolderIsRefused() {
        QFETCH(QString, folder);
        QFile blocker(m_work.filePath(u"file"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        // An origin set in the caller's environment must not reach the child.
        env.remove(u"MIRAVA_SERVICE_ORIGIN"_s);
        process.setProcessEnvironment(env);
        const QString shot = m_work.filePath(u"shot.png"_s);
        process.start(mirava::builtProgram(u"src/app/mirava"_s),
                      {u"--data-dir"_s, folder, u"--screenshot"_s, shot});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 2);
        QStringList lines;
        // Qt and the platform may write lines of their own, so just the prefixed ones count.
        for (const QString& line : QString::fromUtf8(process.readAllStandardError()).split(u'\n'))
            if (line.startsWith(u"mirava:"))
                lines << line;
        QCOMPARE(lines.size(), 1);
        // The message is expected to show the path in the platform's form, with backslashes on
        // Windows.
        QVERIFY2(lines.first().contains(QDir::toNativeSeparators(folder)),
                 qPrintable(lines.first()));
        QVERIFY(!QFile::exists(shot));
    }
};

QTEST_GUILESS_MAIN(TestDataFolderRefusal)
#include "tst_data_folder_refusal.moc"
