#include "async/detached.h"
#include "platform/settings_store.h"
#include "shell/mirava_shell_state.h"
#include "support/fake_clock.h"
#include "support/patience.h"
#include "support/temp_data_dir.h"
#include "support/wait_for_task.h"

#include <QCoro/QCoroSignal>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace mirava;

namespace {

DailyLook lookWithId(const QString& id) {
    DailyLook look;
    look.id = id;
    return look;
}

NetvaneDailyHoroscope forecastWithOverview(const QString& overview) {
    NetvaneDailyHoroscope forecast;
    forecast.overview = overview;
    return forecast;
}

// Plays the service's look and forecast: each answers at once, or only when
// `answerLook` / `answerForecast` is emitted. The stored stand-ins count
// how often they were asked.
class ServiceStandIn : public QObject {
    Q_OBJECT
public:
    bool lookHangs = false;
    bool forecastHangs = false;
    int storedLookAsked = 0;
    int storedForecastAsked = 0;
    QString signAsked;

    ShellCollaborators make() {
        ShellCollaborators c;
        c.resolveLook = [this](QDateTime, QString, std::shared_ptr<SettingsStore>) {
            return fetchLook();
        };
        c.loadForecast = [this](QPointer<MiravaShellState> shell) { return fetchForecast(shell); };
        // The stored versions answer synchronously and under other names than the fetched ones
        // ("stored-look" against "fetched-look"), so the text on the screen tells which source it
        // came from.
        c.storedLook = [this](const QDateTime&, const QString&, const SettingsStore&) {
            ++storedLookAsked;
            return std::optional<DailyLook>(lookWithId(u"stored-look"_s));
        };
        c.storedForecast = [this](const QDateTime&, const SettingsStore&, const QString& sign) {
            ++storedForecastAsked;
            signAsked = sign;
            return std::optional<DailyContentEnvelope>(
                DailyContentEnvelope{forecastWithOverview(u"stored"_s), u"stored status"_s});
        };
        return c;
    }

signals:
    void answerLook();
    void answerForecast();

private:
    QCoro::Task<std::optional<DailyLook>> fetchLook() {
        // The flag is read when the fetch starts, so a test has to set it before load(). A signal
        // emitted before the coroutine waits here would be missed, as nothing is connected yet.
        if (lookHangs)
            co_await qCoro(this, &ServiceStandIn::answerLook);
        co_return lookWithId(u"fetched-look"_s);
    }

    // The pointer is taken by value so that the suspended coroutine keeps its own copy. It is
    // tested only after the wait, since the shell can be destroyed in between.
    QCoro::Task<> fetchForecast(QPointer<MiravaShellState> shell) {
        if (forecastHangs)
            co_await qCoro(this, &ServiceStandIn::answerForecast);
        if (shell)
            shell->edit([](ShellFields& fields) {
                // The forecast and its status change within one edit, just as the stored envelope
                // carries both together.
                fields.forecast = forecastWithOverview(u"fetched"_s);
                fields.forecastStatus = u"fetched status"_s;
            });
    }
};

} // namespace

// Start-up waits for the service's look and forecast only so long; what has
// not come by then is shown from what is stored, and replaced when it comes.
class TestStartUpServiceWait : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDataDir> m_dir;
    std::unique_ptr<ServiceStandIn> m_service;

    std::unique_ptr<MiravaShellState> makeShell() {
        // The sign written here is what storedForecast is later expected to receive, which shows
        // that the settings were read before the fallback was asked for.
        m_dir->writeSettingsFile(R"({"mirava_sign": "leo"})");
        ShellDependencies deps;
        deps.clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 7), QTime(9, 0)));
        // The path is copied into the lambda, so opening the settings does not depend on m_dir
        // still being reachable through this object.
        deps.openSettings = [path = m_dir->settingsFilePath()] {
            return SettingsStore::open(path);
        };
        deps.collaborators = m_service->make();
        // Kept short because each row with a hanging fetch has to sit through this wait before
        // load() can finish.
        deps.serviceWaitAtStart = 200ms;
        return std::make_unique<MiravaShellState>(std::move(deps));
    }

private slots:
    void init() {
        m_dir = std::make_unique<TempDataDir>();
        m_service = std::make_unique<ServiceStandIn>();
    }

    void cleanup() {
        m_service.reset();
        m_dir.reset();
    }

    void firstScreenShowsWhatHasCome_data() {
        QTest::addColumn<bool>("lookHangs");
        QTest::addColumn<bool>("forecastHangs");
        QTest::addColumn<QString>("lookShown");
        QTest::addColumn<QString>("overviewShown");
        QTest::newRow("both answer") << false << false << u"fetched-look"_s << u"fetched"_s;
        QTest::newRow("look hangs") << true << false << u"stored-look"_s << u"fetched"_s;
        QTest::newRow("forecast hangs") << false << true << u"fetched-look"_s << u"stored"_s;
        QTest::newRow("both hang") << true << true << u"stored-look"_s << u"stored"_s;
    }

    void firstScreenShowsWhatHasCome() {
        QFETCH(bool, lookHangs);
        QFETCH(bool, forecastHangs);
        QFETCH(QString, lookShown);
        QFETCH(QString, overviewShown);
        m_service->lookHangs = lookHangs;
        m_service->forecastHangs = forecastHangs;
        const auto shell = makeShell();
        waitForTask(shell->load());

        // Held by reference on purpose: the comparisons after the signals read the same fields
        // again and must see later edits.
        const ShellFields& fields = shell->fields();
        QVERIFY(!fields.loading);
        QCOMPARE(fields.look ? fields.look->id : QString(), lookShown);
        QCOMPARE(fields.forecast ? fields.forecast->overview : QString(), overviewShown);
        // Stored content is asked for exactly once when its fetch hangs and not at all when the
        // fetch came in time. The two halves are independent, so "look hangs" expects 1 and 0.
        QCOMPARE(m_service->storedLookAsked, lookHangs ? 1 : 0);
        QCOMPARE(m_service->storedForecastAsked, forecastHangs ? 1 : 0);
        if (forecastHangs) {
            QCOMPARE(fields.forecastStatus, u"stored status"_s);
            QCOMPARE(m_service->signAsked, u"leo"_s);
        }

        // The fetches that were still running replace the stored content in
        // place once they end.
        QSignalSpy redraws(shell.get(), &MiravaShellState::changed);
        // Where a fetch has already ended, nobody is waiting and its signal has no effect, so all
        // four rows can share these lines.
        emit m_service->answerLook();
        emit m_service->answerForecast();
        // The comparison is retried because a released fetch continues through the event loop, not
        // inside the emit.
        QTRY_COMPARE_WITH_TIMEOUT(fields.look ? fields.look->id : QString(), u"fetched-look"_s,
                                  mirava::test::patienceMs);
        QTRY_COMPARE_WITH_TIMEOUT(fields.forecast ? fields.forecast->overview : QString(),
                                  u"fetched"_s, mirava::test::patienceMs);
        QCOMPARE(fields.forecastStatus, u"fetched status"_s);
        // The spy was created after load(), so it counts only late changes. With both flags false
        // the right side is true and no redraw is allowed; with either one set, at least one is
        // required.
        QCOMPARE(redraws.isEmpty(), !lookHangs && !forecastHangs);
    }

    // A shell gone while the look still hangs takes nothing from it later.
    void lookEndingAfterTheShellIsGoneChangesNothing() {
        m_service->lookHangs = true;
        auto shell = makeShell();
        waitForTask(shell->load());
        shell.reset();
        emit m_service->answerLook();
        // The signal resumes the look's run through a posted event; it ends
        // with no shell to give its look to.
        QCoreApplication::sendPostedEvents();
        // The one request dates from load(), when the wait ran out. The late answer must not add a
        // second.
        QCOMPARE(m_service->storedLookAsked, 1);
    }
};

QTEST_GUILESS_MAIN(TestStartUpServiceWait)
#include "tst_start_up_service_wait.moc"
