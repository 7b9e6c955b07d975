#include "theme/mirava_theme.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Run {
    int exitCode = -1;
    QStringList stderrLines; // lines the application itself wrote ("mirava: …")
};

const QByteArray onboardedProfile =
    R"({"mirava_name": "Анна", "mirava_phone": "+79001234567", "mirava_birthday": "1994-10-03"})";

bool containsColor(const QImage& image, const QRect& area, QRgb color) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF))
                return true;
        }
    }
    return false;
}

} // namespace

// Runs the built application as a separate process, offline, and checks what
// it renders and how it refuses bad input.
class TestMiravaExecutable : public QObject {
    Q_OBJECT

    QTemporaryDir work;

    QString dataDir() const { return work.filePath(u"data"_s); }
    QString shotPath() const { return work.filePath(u"shot.png"_s); }

    void writeSettings(const QByteArray& json) {
        QVERIFY(QDir().mkpath(dataDir()));
        QFile file(dataDir() + u"/settings.json"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
    }

    Run run(const QStringList& arguments, const QString& serviceOrigin = {}) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.remove(u"MIRAVA_ACCESS_TOKEN"_s);
        env.remove(u"MIRAVA_CA_CERTIFICATES"_s);
        if (serviceOrigin.isEmpty())
            env.remove(u"MIRAVA_SERVICE_ORIGIN"_s);
        else
            env.insert(u"MIRAVA_SERVICE_ORIGIN"_s, serviceOrigin);
        process.setProcessEnvironment(env);
        process.start(qEnvironmentVariable("MIRAVA_BUILD_DIR") + u"/src/app/mirava"_s, arguments);
        Run result;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return result;
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        for (const QString& line : QString::fromUtf8(process.readAllStandardError()).split(u'\n')) {
            if (line.startsWith(u"mirava:"))
                result.stderrLines << line;
        }
        return result;
    }

    QStringList screenshotArguments() const {
        return {u"--data-dir"_s, dataDir(),   u"--screenshot"_s,
                shotPath(),      u"--size"_s, u"480x900"_s};
    }

private slots:
    void init() { QFile::remove(shotPath()); }

    void freshFolderRendersOnboarding() {
        const Run result = run(screenshotArguments());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.stderrLines, QStringList());
        const QImage shot(shotPath());
        QCOMPARE(shot.size(), QSize(480, 900));
        // No navigation bar before the profile exists.
        QVERIFY(!containsColor(shot, QRect(0, 820, 480, 80),
                               mirava::theme::scheme().secondaryContainer));
        QVERIFY(QFile::exists(dataDir() + u"/settings.json"_s));
    }

    void profileRendersTheNavigationBar_data() {
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("today") << QStringList();
        QTest::newRow("cycle section") << QStringList{u"--section"_s, u"cycle"_s};
    }

    void profileRendersTheNavigationBar() {
        QFETCH(QStringList, extra);
        writeSettings(onboardedProfile);
        const Run result = run(screenshotArguments() + extra);
        QCOMPARE(result.exitCode, 0);
        const QImage shot(shotPath());
        QCOMPARE(shot.size(), QSize(480, 900));
        QVERIFY(containsColor(shot, QRect(0, 820, 480, 80),
                              mirava::theme::scheme().secondaryContainer));
    }

    void quitsAfterTheFirstRealFrame() {
        writeSettings(onboardedProfile);
        const Run result = run({u"--data-dir"_s, dataDir(), u"--quit-after-first-paint"_s});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.stderrLines, QStringList());
    }

    void badInputIsRefused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("mentioned");
        const QStringList base{u"--data-dir"_s, work.filePath(u"data"_s), u"--screenshot"_s,
                               work.filePath(u"shot.png"_s)};
        QTest::newRow("size not WxH")
            << base + QStringList{u"--size"_s, u"480by900"_s} << u"--size"_s;
        QTest::newRow("size below the minimum")
            << base + QStringList{u"--size"_s, u"200x300"_s} << u"--size"_s;
        QTest::newRow("unknown section")
            << base + QStringList{u"--section"_s, u"weather"_s} << u"weather"_s;
        QTest::newRow("unknown option") << QStringList{u"--colour"_s, u"red"_s} << u"colour"_s;
        QTest::newRow("not a png")
            << QStringList{u"--screenshot"_s, work.filePath(u"x.jpg"_s)} << u".png"_s;
        QTest::newRow("unwritable file")
            << QStringList{u"--data-dir"_s, work.filePath(u"data"_s), u"--screenshot"_s,
                           work.filePath(u"missing/folder/shot.png"_s)}
            << u"missing/folder/shot.png"_s;
    }

    void badInputIsRefused() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, mentioned);
        const Run result = run(arguments);
        QVERIFY(result.exitCode != 0);
        QCOMPARE(result.stderrLines.size(), 1);
        QVERIFY2(result.stderrLines.first().contains(mentioned),
                 qPrintable(result.stderrLines.first()));
    }

    void unreadableSettingsEndTheRunWithAMessage() {
        QVERIFY(QDir(dataDir()).removeRecursively());
        QVERIFY(QDir().mkpath(dataDir() + u"/settings.json"_s));
        const Run result = run(screenshotArguments());
        QVERIFY(result.exitCode != 0);
        QCOMPARE(result.stderrLines.size(), 1);
        QVERIFY2(result.stderrLines.first().contains(u"settings"_s),
                 qPrintable(result.stderrLines.first()));
        QVERIFY(QDir(dataDir()).removeRecursively());
    }

    void plainHttpOriginIsRefusedAndTheAppRunsOffline() {
        writeSettings(onboardedProfile);
        const Run result = run(screenshotArguments(), u"http://127.0.0.1:9"_s);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.stderrLines.size(), 1);
        QVERIFY2(result.stderrLines.first().contains(u"MIRAVA_SERVICE_ORIGIN"_s),
                 qPrintable(result.stderrLines.first()));
        QCOMPARE(QImage(shotPath()).size(), QSize(480, 900));
    }
};

QTEST_GUILESS_MAIN(TestMiravaExecutable)
#include "tst_mirava_executable.moc"
