/*
 * Checks how a newer build is found, offered, handed to the system for download and dismissed.
 * InternalUpdateService is tested directly first: check() gives an update, nothing, or an
 * exception, and install() passes an accepted address to a UrlOpener. The shell is then tested on
 * top of it, where the offer is kept in its fields, failed checks leave no offer and a failed
 * hand-over becomes a notice. A recording opener stands in for the system, so nothing is really
 * opened. The running build is 34 throughout, so 35 counts as newer.
 */
#include "net/request_errors.h"
#include "net/requests_in_flight.h"
#include "platform/url_opener.h"
#include "shell/mirava_shell_state.h"
#include "support/patience.h"
#include "support/recording_opener.h"
#include "support/reference_service_process.h"
#include "support/temp_data_dir.h"
#include "support/wait_for_task.h"
#include "updates/internal_update_service.h"
#include "updates/shell_update_actions.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mirava;

namespace {

// ORIGIN is a placeholder, since the address of the service differs from the literal text here.
// check() expects it to come back as the origin of the running service.
const QByteArray newerBuild =
    R"({"build":35,"version":"0.6.5+35","url":"ORIGIN/mirava/windows/setup.exe",)"
    R"("min_supported_build":0,"notes":"Исправления"})";

// Only the service and the opener are set; everything else keeps the defaults of
// ShellDependencies. A null opener will do for tests that never install.
std::unique_ptr<MiravaShellState> shellFor(const ServiceConfig& service,
                                           std::shared_ptr<UrlOpener> opener) {
    ShellDependencies dependencies;
    dependencies.service = service;
    dependencies.urlOpener = std::move(opener);
    return std::make_unique<MiravaShellState>(std::move(dependencies));
}

} // namespace

// The update check and the hand-over against the reference service, which
// announces a build given on its command line or serves any version file.
class TestInternalUpdateService : public QObject {
    Q_OBJECT
private slots:
    // Requests left in flight by a failed check end while the application
    // object exists.
    void cleanupTestCase() {
        QVERIFY(endRequestsInFlight(std::chrono::milliseconds(mirava::test::patienceMs)));
    }

    void check_data() {
        // A row either starts the service with arguments or gives it a version file to serve. The
        // columns after outcome are compared only for "update", so other rows fill them with empty
        // values.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("versionFile"); // empty: the service's own
        QTest::addColumn<QString>("outcome");        // "none", "update" or "failure"
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("minSupportedBuild");
        QTest::addColumn<QString>("urlPath");
        QTest::addColumn<QString>("notes");

        const QStringList build35{u"--build"_s, u"35"_s};
        const QString serviceNotes =
            u"Обновлённый прогноз дня, более быстрый запуск и исправления в разделе карьеры."_s;
        QTest::newRow("running build 34") << QStringList{u"--build"_s, u"34"_s} << QByteArray()
                                          << u"none"_s << QString() << 0 << QString() << QString();
        QTest::newRow("build 35, min absent counts as 0")
            << build35 << QByteArray() << u"update"_s << u"0.6.5+35"_s << 0
            << u"/mirava/windows/Mirava-Setup-0.6.5+35.exe"_s << serviceNotes;
        // A minimum of 35 is above the running build 34, yet the outcome is still an ordinary
        // update. The check only passes the number on; dismiss() shows what the shell makes of it.
        QTest::newRow("build 35, running build unsupported")
            << QStringList{u"--build"_s, u"35"_s, u"--min-supported-build"_s, u"35"_s}
            << QByteArray() << u"update"_s << u"0.6.5+35"_s << 35
            << u"/mirava/windows/Mirava-Setup-0.6.5+35.exe"_s << serviceNotes;
        QTest::newRow("served file") << QStringList() << newerBuild << u"update"_s << u"0.6.5+35"_s
                                     << 0 << u"/mirava/windows/setup.exe"_s << u"Исправления"_s;
        // 34.9 becomes 34, which is not newer than the running build. Rounding would give 35 and
        // offer an update.
        QTest::newRow("fractions truncated: 34.9 is the running build")
            << QStringList()
            << QByteArray(R"({"build":34.9,"url":"ORIGIN/mirava/windows/setup.exe"})") << u"none"_s
            << QString() << 0 << QString() << QString();
        // Both numbers become 35. Rounding the minimum up would give 36, more than the offered
        // build itself.
        QTest::newRow("fractions truncated: 35.2 and 35.9")
            << QStringList()
            << QByteArray(R"({"build":35.2,"url":"ORIGIN/mirava/windows/setup.exe",)"
                          R"("min_supported_build":35.9})")
            << u"update"_s << QString() << 35 << u"/mirava/windows/setup.exe"_s << QString();
        // QString compares an empty string equal to a null one, so this row does not tell which of
        // the two is returned.
        QTest::newRow("empty notes and version")
            << QStringList()
            << QByteArray(R"({"build":35,"url":"ORIGIN/mirava/windows/setup.exe",)"
                          R"("version":"","notes":""})")
            << u"update"_s << QString() << 0 << u"/mirava/windows/setup.exe"_s << QString();
        QTest::newRow("null members read as absent")
            << QStringList()
            << QByteArray(R"({"build":35,"url":"ORIGIN/mirava/windows/setup.exe",)"
                          R"("version":null,"notes":null,"min_supported_build":null})")
            << u"update"_s << QString() << 0 << u"/mirava/windows/setup.exe"_s << QString();
        // Version is lenient where the build numbers are strict: the number 0.7 is accepted as the
        // text "0.7", while a build given as text is a failure.
        QTest::newRow("version of another type in its text form")
            << QStringList()
            << QByteArray(R"({"build":35,"url":"ORIGIN/mirava/windows/setup.exe","version":0.7})")
            << u"update"_s << u"0.7"_s << 0 << u"/mirava/windows/setup.exe"_s << QString();
        // A missing build means there is nothing to offer. It is not an error, unlike a build of
        // the wrong type.
        QTest::newRow("build absent")
            << QStringList() << QByteArray(R"({"url":"ORIGIN/mirava/windows/s.exe"})") << u"none"_s
            << QString() << 0 << QString() << QString();

        // Each of these files announces build 35, so the address alone is the reason for getting
        // no update. A refused address is reported as "none" and does not throw.
        const auto noneFor = [](const char* name, const char* file) {
            QTest::newRow(name) << QStringList() << QByteArray(file) << u"none"_s << QString() << 0
                                << QString() << QString();
        };
        noneFor("plain http", "{\"build\":35,\"url\":\"http://127.0.0.1/mirava/windows/s.exe\"}");
        noneFor("foreign host",
                "{\"build\":35,\"url\":\"https://example.com/mirava/windows/s.exe\"}");
        // The host is judged by its name, so localhost does not pass for 127.0.0.1.
        noneFor("same machine, other name",
                "{\"build\":35,\"url\":\"https://localhost/mirava/windows/s.exe\"}");
        noneFor("path outside the folder", R"({"build":35,"url":"ORIGIN/api/mirava/client"})");
        // The text begins with /mirava/, but with the dot segments resolved the path is
        // /api/mirava/client. A plain prefix comparison would let it through.
        noneFor("path climbing out", R"({"build":35,"url":"ORIGIN/mirava/../api/mirava/client"})");
        // %2e is an encoded dot, so this is the same climb in another spelling and ends at
        // /api/client.
        noneFor("encoded climb", R"({"build":35,"url":"ORIGIN/mirava/%2e%2e/api/client"})");
        noneFor("not a web address", "{\"build\":35,\"url\":\"file:///mirava/windows/s.exe\"}");
        noneFor("url absent", R"({"build":35})");

        // These files break the expected format itself, and check() must throw FormatError for
        // them, so a broken answer can be told from having no update.
        const auto failureFor = [](const char* name, const char* file) {
            QTest::newRow(name) << QStringList() << QByteArray(file) << u"failure"_s << QString()
                                << 0 << QString() << QString();
        };
        failureFor("build not a number",
                   R"({"build":"35","url":"ORIGIN/mirava/windows/setup.exe"})");
        failureFor("min_supported_build not a number",
                   R"({"build":35,"url":"ORIGIN/mirava/windows/setup.exe",)"
                   R"("min_supported_build":[35]})");
        // Build 34 alone would give "none". The failure shows that the type of the minimum is
        // checked even when the build is not newer.
        failureFor("wrong type even with an old build",
                   R"({"build":34,"min_supported_build":true})");
        failureFor("not an object", R"([{"build":35}])");
        failureFor("not JSON", "build=35");
    }

    void check() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, versionFile);
        QFETCH(QString, outcome);
        ReferenceServiceProcess service(arguments);
        // An empty file means no fault is set, and the service answers from its command-line
        // arguments.
        if (!versionFile.isEmpty())
            service.setFaults({service.versionFileFault(versionFile)});
        const InternalUpdateService updates(service.serviceConfig(), nullptr);

        // Declared outside the try block because the comparisons below still need it.
        std::optional<NetvaneInternalUpdate> update;
        try {
            update = waitForTask(updates.check());
        } catch (const FormatError&) {
            // Only FormatError counts as the expected failure; another exception leaves the
            // function and fails the test. The early return skips columns that mean nothing for
            // this outcome.
            QCOMPARE(outcome, u"failure"_s);
            return;
        }
        QCOMPARE(outcome, update ? u"update"_s : u"none"_s);
        if (!update)
            return;
        QFETCH(QString, version);
        QFETCH(int, minSupportedBuild);
        QFETCH(QString, urlPath);
        QFETCH(QString, notes);
        QCOMPARE(update->version, version);
        QCOMPARE(update->minSupportedBuild, minSupportedBuild);
        // The row holds only the path, and the origin is asked of the service that is running for
        // this row.
        QCOMPARE(update->url, service.origin() + urlPath);
        QCOMPARE(update->notes, notes);
    }

    void checkFailsOrFindsNothingWhenTheServiceMisbehaves_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("fails");
        // A 404 is read as having no update, not as a failure.
        QTest::newRow("status 404") << u"version=status:404"_s << false;
        // The body names a newer build, but with status 204 it must not be used.
        QTest::newRow("status 204 with a newer build")
            << u"version=status:204:{\"build\":35}"_s << false;
        QTest::newRow("refused") << u"version=refuse"_s << true;
        QTest::newRow("not UTF-8") << u"version=not-utf8"_s << true;
    }
    void checkFailsOrFindsNothingWhenTheServiceMisbehaves() {
        QFETCH(QString, fault);
        QFETCH(bool, fails);
        // Build 35 would be offered if the service behaved, so a missing update can only come from
        // the fault.
        ReferenceServiceProcess service({u"--build"_s, u"35"_s});
        service.setFaults({fault});
        const InternalUpdateService updates(service.serviceConfig(), nullptr);
        bool failed = false;
        std::optional<NetvaneInternalUpdate> update;
        try {
            update = waitForTask(updates.check());
        } catch (const std::exception&) {
            // Any standard exception will do here, since a refused connection and undecodable text
            // need not throw the same type.
            failed = true;
        }
        QCOMPARE(failed, fails);
        QVERIFY(!update);
    }

    void install_data() {
        QTest::addColumn<QString>("address"); // "ORIGIN" stands for the service's origin
        QTest::addColumn<bool>("openerSucceeds");
        QTest::addColumn<bool>("handedOver");
        QTest::addColumn<bool>("fails");
        QTest::newRow("checked address")
            << u"ORIGIN/mirava/windows/setup.exe"_s << true << true << false;
        // The opener was asked and reported failure, so handedOver and fails are both true. In the
        // rows below the address is turned down first, and the opener must not be asked at all.
        QTest::newRow("opener fails")
            << u"ORIGIN/mirava/windows/setup.exe"_s << false << true << true;
        // install() checks the address again by itself and does not rely on check() having done
        // so.
        QTest::newRow("foreign host never reaches the system")
            << u"https://example.com/mirava/windows/setup.exe"_s << true << false << true;
        QTest::newRow("http never reaches the system")
            << u"http://127.0.0.1/mirava/windows/setup.exe"_s << true << false << true;
        QTest::newRow("outside the folder never reaches the system")
            << u"ORIGIN/api/mirava/client"_s << true << false << true;
    }
    void install() {
        QFETCH(QString, address);
        QFETCH(bool, openerSucceeds);
        QFETCH(bool, handedOver);
        QFETCH(bool, fails);
        // No service is started for this test; the fixed origin is only what the address is
        // compared with.
        const ServiceConfig service{u"https://127.0.0.1:4443"_s, {}, {}};
        const QString url = QString(address).replace(u"ORIGIN"_s, service.origin);
        auto opener = std::make_shared<RecordingOpener>(openerSucceeds);
        const InternalUpdateService updates(service, opener);
        try {
            updates.install(url);
            QVERIFY(!fails);
        } catch (const UpdateInstallError& error) {
            // A refused address and a failing opener end in the same code and message, so the
            // caller cannot tell them apart by these.
            QVERIFY(fails);
            QCOMPARE(error.code(), u"update_download_failed"_s);
            QCOMPARE(error.message(), u"Не удалось открыть загрузку обновления."_s);
        }
        // Compared after a throw as well, because the refused rows are mainly about this list
        // staying empty.
        QCOMPARE(opener->opened, handedOver ? QList<QUrl>{QUrl(url)} : QList<QUrl>());
    }

    void installWithoutOpenerFails() {
        // The address would be accepted for this origin, so the exception comes from the missing
        // opener.
        const InternalUpdateService updates(ServiceConfig{u"https://127.0.0.1:4443"_s, {}, {}},
                                            nullptr);
        QVERIFY_THROWS_EXCEPTION(UpdateInstallError,
                                 updates.install(u"https://127.0.0.1:4443/mirava/windows/a.exe"_s));
    }

    // The shell's check stores what the service offers and swallows failures.
    void shellCheck_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("versionFile");
        QTest::addColumn<bool>("offered");
        QTest::newRow("newer build") << QStringList{u"--build"_s, u"35"_s} << QByteArray() << true;
        QTest::newRow("running build") << QStringList() << QByteArray() << false;
        // The same kind of file makes InternalUpdateService::check() throw. Through the shell it
        // must end quietly with no offer.
        QTest::newRow("non-number build swallowed")
            << QStringList() << QByteArray(R"({"build":"x","url":"ORIGIN/mirava/a.exe"})") << false;
    }
    void shellCheck() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, versionFile);
        QFETCH(bool, offered);
        ReferenceServiceProcess service(arguments);
        if (!versionFile.isEmpty())
            service.setFaults({service.versionFileFault(versionFile)});
        const auto shell = shellFor(service.serviceConfig(), nullptr);
        waitForTask(checkShellForUpdate(QPointer<MiravaShellState>(shell.get())));
        QCOMPARE(shell->fields().update.has_value(), offered);
    }

    void shellCheckAfterTheShellIsGoneChangesNothing() {
        ReferenceServiceProcess service({u"--build"_s, u"35"_s});
        auto shell = shellFor(service.serviceConfig(), nullptr);
        // A QCoro task starts running when it is called, so the check is already under way when
        // the shell is destroyed on the next line. The QPointer then reads as null.
        QCoro::Task<> check = checkShellForUpdate(QPointer<MiravaShellState>(shell.get()));
        shell.reset();
        // Nothing is compared: the test passes if the task runs to its end without touching the
        // destroyed shell. The task has to be moved because it cannot be copied.
        waitForTask(std::move(check));
    }

    // A second press while the first hand-over runs opens nothing more; a
    // failed hand-over says so and leaves the banner for another try.
    void shellInstall_data() {
        QTest::addColumn<bool>("openerSucceeds");
        QTest::newRow("opened") << true;
        QTest::newRow("system refuses") << false;
    }
    void shellInstall() {
        QFETCH(bool, openerSucceeds);
        ReferenceServiceProcess service({u"--build"_s, u"35"_s});
        auto opener = std::make_shared<RecordingOpener>(openerSucceeds);
        const auto shell = shellFor(service.serviceConfig(), opener);
        waitForTask(checkShellForUpdate(QPointer<MiravaShellState>(shell.get())));
        QVERIFY(shell->fields().update);
        // Copied before the hand-over, so the comparison below does not depend on what happens to
        // the offer meanwhile.
        const QString url = shell->fields().update->url;
        QSignalSpy notices(shell.get(), &MiravaShellState::noticeRequested);

        QCoro::Task<> first = shell->installUpdate();
        // The flag must already be set when the first call returns its unfinished task. It is what
        // makes the second call on the next line a repeated press.
        QVERIFY(shell->fields().installingUpdate);
        waitForTask(shell->installUpdate());
        waitForTask(std::move(first));

        // One entry for two calls shows that the second press was ignored, whether or not the
        // opener succeeded.
        QCOMPARE(opener->opened, QList<QUrl>{QUrl(url)});
        // The flag has to be cleared after a failure too, or no later press would get through.
        QVERIFY(!shell->fields().installingUpdate);
        QVERIFY(shell->fields().update);
        QCOMPARE(notices.size(), openerSucceeds ? 0 : 1);
        // The first call on the spy picks the emission and the second its first argument, the text
        // shown to the user.
        if (!openerSucceeds)
            QCOMPARE(notices.first().first().toString(), updateInstallRetryNotice());
    }

    void dismiss_data() {
        QTest::addColumn<int>("minSupportedBuild");
        QTest::addColumn<bool>("dismissed");
        // A minimum equal to the running build 34 still supports it, so the offer may be
        // dismissed. At 35 the running build falls below the minimum and the offer has to stay.
        QTest::newRow("running build supported") << 34 << true;
        QTest::newRow("running build unsupported") << 35 << false;
    }
    void dismiss() {
        QFETCH(int, minSupportedBuild);
        QFETCH(bool, dismissed);
        const auto shell = shellFor(ServiceConfig{}, nullptr);
        // The offer is written straight into the fields, so the test needs neither a service nor a
        // check. Its address is never opened.
        shell->edit([minSupportedBuild](ShellFields& fields) {
            fields.update = NetvaneInternalUpdate{u"0.6.5+35"_s, minSupportedBuild,
                                                  u"https://h/mirava/a.exe"_s, QString()};
        });
        shell->dismissUpdate();
        QCOMPARE(!shell->fields().update.has_value(), dismissed);
    }
};

QTEST_GUILESS_MAIN(TestInternalUpdateService)
#include "tst_internal_update_service.moc"
