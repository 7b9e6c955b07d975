/*
 * Starts the built application once or more per test, with a command line and environment chosen
 * by the test, and judges it from outside by its exit code, its output, the files it leaves and
 * the pixels of its screenshot. The tests go through run(), which prepares the environment, waits
 * and gathers the result. They share one temporary data folder that is not emptied between them,
 * so a test that needs a profile writes it first. Some tests also start a server for the
 * application to talk to.
 */
#include "support/built_program.h"
#include "support/local_https_server.h"
#include "support/reference_service_process.h"
#include "support/test_certificate.h"
#include "theme/mirava_theme.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// An exitCode of -1 means that the program crashed or was killed after the time limit. After a
// kill the texts stay empty too, so a failed check then has no output to show.
struct Run {
    int exitCode = -1;
    QString standardOutput;
    QString standardError;
    QStringList stderrLines; // lines the application itself wrote ("mirava: …")
};

// What the application's environment holds besides the defaults.
struct Environment {
    // An empty string in one of these three means that the variable is removed from the child's
    // environment, not that it is set to nothing.
    QString serviceOrigin;
    QString accessToken;
    QString caCertificates;
    bool withoutDisplay = false; // no display and no platform chosen
};

const QByteArray onboardedProfile =
    R"({"mirava_name": "Анна", "mirava_phone": "+79001234567", "mirava_birthday": "1994-10-03"})";

// A token that must never appear in the application's output.
const QString secretToken = u"do-not-print-this-token_5f2a9c"_s;

// Says whether at least one pixel of the area has exactly this colour. The bounds are inclusive,
// as QRect defines them: QRect(0, 820, 480, 80) covers rows 820 to 899 and columns 0 to 479, the
// bottom strip of a 480x900 picture. The area must lie inside the image, so callers compare the
// picture's size first.
bool containsColor(const QImage& image, const QRect& area, QRgb color) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // The mask drops the alpha byte, so 0xFF102030 and 0x00102030 count as the same
            // colour.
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

    QTemporaryDir m_work;

    QString dataDir() const { return m_work.filePath(u"data"_s); }
    QString shotPath() const { return m_work.filePath(u"shot.png"_s); }

    // Replaces whatever settings an earlier test or run left, since WriteOnly truncates the file.
    // A failed QVERIFY returns just from this helper; the test is marked as failed, but its caller
    // goes on.
    void writeSettings(const QByteArray& json) {
        QVERIFY(QDir().mkpath(dataDir()));
        QFile file(dataDir() + u"/settings.json"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
    }

    // For runs that need at most an origin; the access token and the certificates stay empty and
    // are therefore removed from the child's environment.
    Run run(const QStringList& arguments, const QString& serviceOrigin = {}) {
        Environment environment;
        environment.serviceOrigin = serviceOrigin;
        return run(arguments, environment);
    }

    // Waits with the event loop running, so that servers of this process answer.
    Run run(const QStringList& arguments, const Environment& environment) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        const std::pair<QString, QString> settings[] = {
            {u"MIRAVA_SERVICE_ORIGIN"_s, environment.serviceOrigin},
            {u"MIRAVA_ACCESS_TOKEN"_s, environment.accessToken},
            {u"MIRAVA_CA_CERTIFICATES"_s, environment.caCertificates}};
        // Starting from the system environment, each of the three variables is either set or
        // removed, so a value from the developer's shell cannot leak into a run.
        for (const auto& [name, value] : settings) {
            if (value.isEmpty())
                env.remove(name);
            else
                env.insert(name, value);
        }
        // Has to come after the insertion of QT_QPA_PLATFORM above, which it takes back.
        if (environment.withoutDisplay) {
            for (const QString& name : {u"QT_QPA_PLATFORM"_s, u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s})
                env.remove(name);
        }
        process.setProcessEnvironment(env);
        process.start(mirava::builtProgram(u"src/app/mirava"_s), arguments);
        Run result;
        // A blocking waitForFinished() here would stop the event loop that LocalHttpsServer needs
        // to answer. After 60 seconds the child is killed and then waited for, so that the
        // QProcess is not destroyed while its program still runs.
        if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000)) {
            process.kill();
            process.waitForFinished();
            return result;
        }
        // The exit code means something after a normal exit alone; a crash is reported as -1.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.standardOutput = QString::fromUtf8(process.readAllStandardOutput());
        result.standardError = QString::fromUtf8(process.readAllStandardError());
        for (const QString& line : result.standardError.split(u'\n')) {
            if (line.startsWith(u"mirava:"))
                result.stderrLines << line;
        }
        return result;
    }

    // The tests that look at pixels count on this size: the navigation bar is sought in the lowest
    // 80 of the 900 rows.
    QStringList screenshotArguments() const {
        return {u"--data-dir"_s, dataDir(),   u"--screenshot"_s,
                shotPath(),      u"--size"_s, u"480x900"_s};
    }

private slots:
    // Runs before each test function and each data row. Without it a picture from an earlier run
    // could pass for the result of one that wrote none.
    void init() { QFile::remove(shotPath()); }

    // Has to stay the first test: slots run in the order of their declaration, and later ones
    // write settings into the shared folder, which would no longer be fresh.
    void freshFolderRendersOnboarding() {
        const Run result = run(screenshotArguments());
        QVERIFY2(result.exitCode == 0, qPrintable(result.standardError.right(4000)));
        QCOMPARE(result.stderrLines, QStringList());
        const QImage shot(shotPath());
        QCOMPARE(shot.size(), QSize(480, 900));
        // No navigation bar before the profile exists.
        QVERIFY(!containsColor(shot, QRect(0, 820, 480, 80),
                               mirava::theme::scheme().secondaryContainer));
        // This test never writes the file, so the application must have created it.
        QVERIFY(QFile::exists(dataDir() + u"/settings.json"_s));
    }

    void profileRendersTheNavigationBar_data() {
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("today") << QStringList();
        QTest::newRow("cycle section") << QStringList{u"--section"_s, u"cycle"_s};
    }

    // The counterpart of the onboarding test: same strip and same colour, but with a profile the
    // colour must be there.
    void profileRendersTheNavigationBar() {
        QFETCH(QStringList, extra);
        writeSettings(onboardedProfile);
        const Run result = run(screenshotArguments() + extra);
        QVERIFY2(result.exitCode == 0, qPrintable(result.standardError.right(4000)));
        const QImage shot(shotPath());
        QCOMPARE(shot.size(), QSize(480, 900));
        QVERIFY(containsColor(shot, QRect(0, 820, 480, 80),
                              mirava::theme::scheme().secondaryContainer));
    }

    // A save cut short by a kill leaves its temporary file beside the
    // settings; the next start removes it and keeps everything else.
    void startRemovesLeftoversOfCutShortSaves() {
        writeSettings(onboardedProfile);
        // Both names start with "settings.json.", so removing by that prefix alone would also take
        // the damaged copy, which has to survive. The two files get the same half-written content,
        // so the name is what tells them apart.
        const QString leftover = dataDir() + u"/settings.json.Qx7aBc"_s;
        const QString damagedCopy = dataDir() + u"/settings.json.damaged-20260101T000000Z"_s;
        for (const QString& path : {leftover, damagedCopy}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{\"mirava_name\": \"half");
        }
        const Run result = run(screenshotArguments());
        QCOMPARE(result.exitCode, 0);
        QVERIFY(!QFile::exists(leftover));
        QVERIFY(QFile::exists(damagedCopy));
        QVERIFY(QFile::exists(dataDir() + u"/settings.json"_s));
    }

    // Takes no screenshot, so this covers the other way a run ends by itself. The run must also
    // stay silent.
    void quitsAfterTheFirstRealFrame() {
        writeSettings(onboardedProfile);
        const Run result = run({u"--data-dir"_s, dataDir(), u"--quit-after-first-paint"_s});
        QVERIFY2(result.exitCode == 0, qPrintable(result.standardError.right(4000)));
        QCOMPARE(result.stderrLines, QStringList());
    }

    void badInputIsRefused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("mentioned");
        // Leaves out --size, unlike screenshotArguments(), so that a row's own size is the only
        // one on the command line.
        const QStringList base{u"--data-dir"_s, m_work.filePath(u"data"_s), u"--screenshot"_s,
                               m_work.filePath(u"shot.png"_s)};
        QTest::newRow("size not WxH")
            << base + QStringList{u"--size"_s, u"480by900"_s} << u"--size"_s;
        QTest::newRow("size below the minimum")
            << base + QStringList{u"--size"_s, u"200x300"_s} << u"--size"_s;
        QTest::newRow("size too large to render")
            << base + QStringList{u"--size"_s, u"100000x100000"_s} << u"too large"_s;
        QTest::newRow("height too large to render")
            << base + QStringList{u"--size"_s, u"480x8193"_s} << u"too large"_s;
        // Twenty nines exceed even a 64-bit integer, so a plain conversion fails just as it does
        // for letters. The message must still say that the size is too large and not that it is
        // malformed.
        QTest::newRow("size beyond an int")
            << base + QStringList{u"--size"_s, u"99999999999999999999x900"_s} << u"too large"_s;
        QTest::newRow("unknown section")
            << base + QStringList{u"--section"_s, u"weather"_s} << u"weather"_s;
        QTest::newRow("unknown option") << QStringList{u"--colour"_s, u"red"_s} << u"colour"_s;
        QTest::newRow("not a png")
            << QStringList{u"--screenshot"_s, m_work.filePath(u"x.jpg"_s)} << u".png"_s;
        // The folder "missing" is never created, so the picture has nowhere to go although its
        // name ends in .png.
        QTest::newRow("unwritable file")
            << QStringList{u"--data-dir"_s, m_work.filePath(u"data"_s), u"--screenshot"_s,
                           m_work.filePath(u"missing/folder/shot.png"_s)}
            << u"missing/folder/shot.png"_s;
    }

    // Any non-zero exit code will do here; what counts is a single line that contains the
    // offending option, value or reason.
    void badInputIsRefused() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, mentioned);
        const Run result = run(arguments);
        QVERIFY(result.exitCode != 0);
        QCOMPARE(result.stderrLines.size(), 1);
        QVERIFY2(result.stderrLines.first().contains(mentioned),
                 qPrintable(result.stderrLines.first()));
    }

    // The size given last has to win over the 480x900 from screenshotArguments(). At 100000x100000
    // the picture would have ten billion pixels, about 40 GB at four bytes each. Qt prints
    // warnings naming QPainter when something paints on an image that could not be allocated, so
    // their absence shows that the refusal came before any painting.
    void sizeTooLargeEndsWithExitCodeTwo() {
        const Run result =
            run(screenshotArguments() + QStringList{u"--size"_s, u"100000x100000"_s});
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.stderrLines.size(), 1);
        QVERIFY2(!result.standardError.contains(u"QPainter"_s), qPrintable(result.standardError));
        QVERIFY(!QFile::exists(shotPath()));
    }

    void helpAndVersionAnswerWithoutADisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("--help") << QStringList{u"--help"_s} << u"--screenshot"_s;
        QTest::newRow("-h among other options")
            << QStringList{u"--data-dir"_s, m_work.filePath(u"data"_s), u"-h"_s} << u"--size"_s;
        // The unknown option alone is refused, as badInputIsRefused() checks; a request for help
        // beside it takes precedence.
        QTest::newRow("--help with an unknown option")
            << QStringList{u"--colour"_s, u"--help"_s} << u"--data-dir"_s;
        QTest::newRow("--version") << QStringList{u"--version"_s} << u"Mirava 0.6.4+34"_s;
    }

    // With no display and no platform plugin named, a GUI application on Linux normally cannot
    // start, so these answers must not depend on one.
    void helpAndVersionAnswerWithoutADisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        Environment environment;
        environment.withoutDisplay = true;
        const Run result = run(arguments, environment);
        QVERIFY2(result.exitCode == 0, qPrintable(result.standardError.right(4000)));
        QVERIFY2(result.standardOutput.contains(expected), qPrintable(result.standardOutput));
        QCOMPARE(result.stderrLines, QStringList());
    }

    // Each row breaks one condition: the first uses a certificate the application was not told to
    // trust, the second trusts it but connects under a host name it is not valid for.
    void refusedCertificateIsNamedOnce_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("mentioned");
        QTest::newRow("untrusted") << u"127.0.0.1"_s << false << u"not trusted"_s;
        QTest::newRow("another host name") << u"localhost"_s << true << u"another host name"_s;
    }

    // The application still starts and renders, offline in effect, and says
    // in one line what to fix.
    void refusedCertificateIsNamedOnce() {
        QFETCH(QString, host);
        QFETCH(bool, trusted);
        QFETCH(QString, mentioned);
        mirava::LocalHttpsServer server;
        writeSettings(onboardedProfile);
        Environment environment;
        environment.serviceOrigin = u"https://%1:%2"_s.arg(host).arg(server.port());
        environment.accessToken = secretToken;
        if (trusted)
            environment.caCertificates = mirava::TestCertificate::shared().certificatePath;
        const Run result = run(screenshotArguments(), environment);
        QVERIFY2(result.exitCode == 0, qPrintable(result.standardError.right(4000)));
        QCOMPARE(QImage(shotPath()).size(), QSize(480, 900));
        QCOMPARE(result.stderrLines.size(), 1);
        const QString line = result.stderrLines.first();
        QVERIFY2(line.contains(mentioned) && line.contains(environment.serviceOrigin),
                 qPrintable(line));
        QVERIFY(!result.standardError.contains(secretToken));
        // The token would travel inside a request, so an empty list shows that the connection
        // ended before it was sent.
        QVERIFY(server.requests().isEmpty());
    }

    // The second column is the number of "mirava:" lines expected: one complaint for the wrong
    // token, none for the right one.
    void refusedTokenIsNamedOnce_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("lines");
        QTest::newRow("wrong token") << secretToken << 1;
        QTest::newRow("the service's token")
            << QString::fromUtf16(mirava::ReferenceServiceProcess::defaultToken) << 0;
    }

    void refusedTokenIsNamedOnce() {
        QFETCH(QString, token);
        QFETCH(int, lines);
        mirava::ReferenceServiceProcess service;
        writeSettings(onboardedProfile);
        Environment environment;
        environment.serviceOrigin = service.origin();
        environment.accessToken = token;
        environment.caCertificates = service.certificatePath();
        const Run result = run(screenshotArguments(), environment);
        QVERIFY2(result.exitCode == 0, qPrintable(result.standardError.right(4000)));
        QCOMPARE(result.stderrLines.size(), lines);
        if (lines > 0) {
            const QString line = result.stderrLines.first();
            QVERIFY2(line.contains(u"access token"_s) && line.contains(u"401"_s), qPrintable(line));
        }
        // Checked for both rows, since an accepted token must stay out of the output as well.
        QVERIFY(!result.standardError.contains(token));
    }

    void unreadableSettingsEndTheRunWithAMessage() {
        // The settings file of an earlier test has to go first, because mkpath() cannot make a
        // folder where a file of that name exists. A folder in its place cannot be read as a file,
        // not even by root.
        QVERIFY(QDir(dataDir()).removeRecursively());
        QVERIFY(QDir().mkpath(dataDir() + u"/settings.json"_s));
        // The failure can come before the event loop runs; repeated, because
        // whether it does depends on how fast the read ends.
        for (int attempt = 0; attempt < 8; ++attempt) {
            const Run result = run(screenshotArguments());
            QVERIFY(result.exitCode != 0);
            QCOMPARE(result.stderrLines.size(), 1);
            QVERIFY2(result.stderrLines.first().contains(u"settings"_s),
                     qPrintable(result.stderrLines.first()));
        }
        // Clears the way for the tests that follow: writeSettings() could not open a file while a
        // folder has its name.
        QVERIFY(QDir(dataDir()).removeRecursively());
    }

    // The origin is refused for its scheme, and the message must name the variable to correct. The
    // run still succeeds and renders at full size.
    void plainHttpOriginIsRefusedAndTheAppRunsOffline() {
        writeSettings(onboardedProfile);
        const Run result = run(screenshotArguments(), u"http://127.0.0.1:9"_s);
        QVERIFY2(result.exitCode == 0, qPrintable(result.standardError.right(4000)));
        QCOMPARE(result.stderrLines.size(), 1);
        QVERIFY2(result.stderrLines.first().contains(u"MIRAVA_SERVICE_ORIGIN"_s),
                 qPrintable(result.stderrLines.first()));
        QCOMPARE(QImage(shotPath()).size(), QSize(480, 900));
    }

    // The running build is 34, the number after the plus sign in "0.6.4+34". An equal build must
    // stay quiet, and 35 is the smallest that counts as newer.
    void updateBannerAtStart_data() {
        QTest::addColumn<QString>("build");
        QTest::addColumn<bool>("banner");
        QTest::newRow("service announces the running build") << u"34"_s << false;
        QTest::newRow("service announces a newer build") << u"35"_s << true;
    }

    // The reference service started with a build of its own: a newer one is
    // announced by the banner at the top of the first screen.
    void updateBannerAtStart() {
        QFETCH(QString, build);
        QFETCH(bool, banner);
        mirava::ReferenceServiceProcess service({u"--build"_s, build});
        writeSettings(onboardedProfile);
        Environment environment;
        environment.serviceOrigin = service.origin();
        environment.accessToken = service.token();
        environment.caCertificates = service.certificatePath();
        const Run result = run(screenshotArguments(), environment);
        QVERIFY2(result.exitCode == 0, qPrintable(result.standardError.right(4000)));
        const QImage shot(shotPath());
        QCOMPARE(shot.size(), QSize(480, 900));
        // The banner is a white row with the update icon in the accent colour;
        // without it the page's warm surface reaches the top.
        const QRgb topLeft = shot.pixel(2, 2) & 0xFFFFFF;
        // One comparison covers both rows: the corner must be white with the banner and must not
        // be white without it.
        QCOMPARE(topLeft == 0xFFFFFF, banner);
        if (banner)
            QVERIFY(containsColor(shot, QRect(0, 0, 60, 60), mirava::theme::accent));
    }
};

// A QCoreApplication is enough here: it runs the event loop, and QImage reads pixels without a
// display.
QTEST_GUILESS_MAIN(TestMiravaExecutable)
#include "tst_mirava_executable.moc"
