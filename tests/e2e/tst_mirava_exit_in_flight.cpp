/*
 * Starts the application again and again while the reference service holds back, delays or
 * falsifies answers, or while nothing listens at the configured origin. Each row picks the
 * service's faults and the way the run ends, by screenshot or after the first frame. init() resets
 * the data folder, run() starts the program and collects its exit code and standard error, and the
 * test function repeats this and searches the output for signs of an unclean exit.
 */
#include "support/built_program.h"
#include "support/reference_service_process.h"
#include "support/sanitizer_report.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mirava;

namespace {

// An exit racing the network thread failed about one start in eight; the
// cases below start the application 48 times in all.
constexpr int startsPerCase = 8;

const QByteArray onboardedProfile =
    R"({"mirava_name": "Анна", "mirava_phone": "+79001234567", "mirava_birthday": "1994-10-03"})";

struct Run {
    int exitCode = -1; // -1 when it crashed or did not end
    QString standardError;
};

} // namespace

// Runs the built application against the reference service while some of its
// background requests can never end, and checks every start exits cleanly:
// the requests in flight are ended before the application object goes.
class TestMiravaExitInFlight : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;

    QString dataDir() const { return m_work.filePath(u"data"_s); }
    QString shotPath() const { return m_work.filePath(u"shot.png"_s); }

    // `origin` replaces the service's own when given.
    Run run(const ReferenceServiceProcess& service, const QStringList& arguments,
            const QString& origin) {
        // The token and certificate always come from the service, even when another origin is
        // used.
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.insert(u"MIRAVA_SERVICE_ORIGIN"_s, origin.isEmpty() ? service.origin() : origin);
        env.insert(u"MIRAVA_ACCESS_TOKEN"_s, service.token());
        env.insert(u"MIRAVA_CA_CERTIFICATES"_s, service.certificatePath());
        process.setProcessEnvironment(env);
        process.start(builtProgram(u"src/app/mirava"_s),
                      QStringList{u"--data-dir"_s, dataDir()} + arguments);
        Run result;
        // Blocking is fine here, as nothing in this process has to answer the application
        // meanwhile. A run that exceeds two minutes is killed and keeps the exit code -1, so a
        // hang at exit fails the test just as a crash does.
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished();
        } else if (process.exitStatus() == QProcess::NormalExit) {
            result.exitCode = process.exitCode();
        }
        result.standardError = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

private slots:
    // Runs before each row, not before each start: the eight starts of one row share the folder,
    // so later ones find what earlier ones saved. The profile lets the application skip
    // onboarding.
    void init() {
        QVERIFY(QDir(dataDir()).removeRecursively());
        QVERIFY(QDir().mkpath(dataDir()));
        QFile settings(dataDir() + u"/settings.json"_s);
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(onboardedProfile);
    }

    void everyStartExitsCleanly_data() {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<bool>("screenshot"); // otherwise it quits after the first frame
        QTest::addColumn<bool>("refused");    // every connection refused instead
        const auto fault = [](const QString& setting) {
            return QStringList{u"--fault"_s, setting};
        };
        QTest::newRow("usage event hangs, screenshot") << fault(u"event=hang"_s) << true << false;
        QTest::newRow("usage event hangs, first frame") << fault(u"event=hang"_s) << false << false;
        QTest::newRow("forecast from the wrong day, screenshot")
            << fault(u"forecast=wrong-day"_s) << true << false;
        QTest::newRow("look picture hangs, first frame")
            << fault(u"look-image=hang"_s) << false << false;
        QTest::newRow("every answer slow, first frame")
            << fault(u"all=slow:1500"_s) << false << false;
        // No fault is needed, because the application never gets to the service in this row.
        QTest::newRow("connections refused, first frame") << QStringList() << false << true;
    }

    void everyStartExitsCleanly() {
        QFETCH(QStringList, faults);
        QFETCH(bool, screenshot);
        QFETCH(bool, refused);
        const ReferenceServiceProcess service(faults);
        QString origin;
        // Listening on port 0 lets the system pick a free port. The probe is closed at the end of
        // this block, so by the time the application connects nothing listens there and the
        // connection is refused at once instead of hanging.
        if (refused) {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            origin = u"https://127.0.0.1:%1"_s.arg(probe.serverPort());
        }
        const QStringList arguments =
            screenshot ? QStringList{u"--screenshot"_s, shotPath(), u"--size"_s, u"480x900"_s}
                       : QStringList{u"--quit-after-first-paint"_s};
        // Six rows with eight starts each give the 48 starts named above.
        for (int start = 1; start <= startsPerCase; ++start) {
            // A picture left by the previous start would otherwise satisfy the check at the end of
            // the loop.
            QFile::remove(shotPath());
            const Run result = run(service, arguments, origin);
            // The output is inserted last, so a "%1" that happens to be in it is not taken for a
            // placeholder.
            const QString where =
                u"start %1 of %2:\n%3"_s.arg(start).arg(startsPerCase).arg(result.standardError);
            QVERIFY2(result.exitCode == 0, qPrintable(where));
            QVERIFY2(!mirava::test::hasSanitizerReport(result.standardError), qPrintable(where));
            // Nothing is read from a reply that shutdown closed.
            QVERIFY2(!result.standardError.contains(u"device not open"_s), qPrintable(where));
            QVERIFY2(!result.standardError.contains(u"Internal problem"_s), qPrintable(where));
            // QImage is null when the file is missing or cannot be decoded, so this catches a run
            // that exits with 0 but leaves no usable picture.
            if (screenshot)
                QVERIFY2(!QImage(shotPath()).isNull(), qPrintable(where));
        }
    }
};

QTEST_GUILESS_MAIN(TestMiravaExitInFlight)
#include "tst_mirava_exit_in_flight.moc"
