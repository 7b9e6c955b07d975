#include "net/requests_in_flight.h"
#include "screens/app/mirava_app.h"
#include "shell/mirava_shell_state.h"
#include "support/file_state.h"
#include "support/patience.h"
#include "support/reference_service_process.h"
#include "support/temp_data_dir.h"
#include "support/ui/app_window.h"

#include <QApplication>
#include <QTest>
#include <QThreadPool>
#include <optional>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

// Starts the window over `dir` and closes it once start-up is done and every
// settings save it made has landed.
void startAndClose(const TempDataDir& dir, const ServiceConfig& service) {
    {
        const test::AppWindow window(dir, {.service = service});
        QVERIFY(QTest::qWaitFor([&window] { return !window.state().fields().loading; },
                                test::patienceMs));
    }
    QThreadPool::globalInstance()->waitForDone();
}

} // namespace

// A start that finds everything as the previous start left it writes
// nothing: every save it makes would leave the settings file as it is.
class TestRepeatStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        MiravaApp::prepare(*static_cast<QApplication*>(QCoreApplication::instance()));
    }
    void cleanupTestCase() {
        QVERIFY(endRequestsInFlight(std::chrono::milliseconds(test::patienceMs)));
    }

    void repeatStartWritesNothing_data() {
        QTest::addColumn<bool>("online");
        QTest::newRow("offline") << false;
        QTest::newRow("with the service") << true;
    }
    void repeatStartWritesNothing() {
        QFETCH(bool, online);
        std::optional<ReferenceServiceProcess> service;
        if (online)
            service.emplace();
        const ServiceConfig config = service ? service->serviceConfig() : ServiceConfig{};
        TempDataDir dir;
        dir.writeSettingsFile(test::filledInProfile);
        startAndClose(dir, config);
        const QByteArray settled = test::fileBytes(dir.settingsFilePath());
        QVERIFY(settled != test::filledInProfile);

        const QDateTime past(QDate(2020, 1, 1), QTime(12, 0), Qt::UTC);
        QVERIFY(test::setModifiedAt(dir.settingsFilePath(), past));
        startAndClose(dir, config);
        QCOMPARE(test::fileBytes(dir.settingsFilePath()), settled);
        QCOMPARE(test::modifiedAt(dir.settingsFilePath()), past);
    }
};

QTEST_MAIN(TestRepeatStart)
#include "tst_repeat_start.moc"
