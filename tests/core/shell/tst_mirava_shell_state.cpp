/*
 * Runs the shell state through start-up, shutdown and user changes against a temporary settings
 * file, a local HTTPS server and a fake clock. Collaborators stands in for the look, forecast,
 * tunnel status and update steps, noting what the shell and the store held when each was called.
 * It can also keep a step suspended, so a test can delete the shell or let the timer tick in the
 * middle of it. Tests write the settings file first, then make a shell and load it, and afterwards
 * reopen the store to see what was saved. The cleanup order matters, because coroutines may
 * outlive the shell that started them.
 */
#include "async/detached.h"
#include "net/requests_in_flight.h"
#include "platform/settings_store.h"
#include "shell/application_settings.h"
#include "shell/installation_id.h"
#include "shell/mirava_shell_state.h"
#include "shell/shell_settings_keys.h"
#include "support/fake_clock.h"
#include "support/local_https_server.h"
#include "support/patience.h"
#include "support/temp_data_dir.h"
#include "support/wait_for_task.h"

#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace mirava;

namespace {

// Thirteen hex digits with no leading zero, a dash, then either a lone 0 or up to eight hex
// digits, again with no leading zero. Both parts are thus unpadded numbers.
const QRegularExpression installationIdForm(u"^[1-9a-f][0-9a-f]{12}-(0|[1-9a-f][0-9a-f]{0,7})$"_s);

// Plays the collaborators of start-up: records each call with what the shell
// and the store held at that moment, and holds a chosen step open until
// `release()` is emitted.
class Collaborators : public QObject {
    Q_OBJECT
public:
    // Step names in the order the steps were entered. A step is added before it waits, so a held
    // step is already listed.
    QStringList calls;
    // Name of the step to suspend, as it appears in `calls`. Empty holds none.
    QString holdAt;
    // Holds the status refreshes that begin once loading is over and lets the one during start-up
    // through. Holding by name would stop start-up itself.
    bool holdTickRefreshes = false;
    // Counts refreshes that ran to their end. The refreshVpn entries in `calls` minus this number
    // are still suspended.
    int refreshesEnded = 0;
    // Becomes null by itself when a test deletes the shell. makeShell() points it at the newest
    // one.
    QPointer<MiravaShellState> shell;

    // What the look step saw.
    QString installIdAtLook;
    // Taken at the look step to show that the profile had been read by then.
    QString userNameAtLook;
    std::optional<qint64> storedSchemaAtLook;
    // What the forecast step saw.
    std::optional<qint64> storedSchemaAtForecast;
    // Stays empty if the forecast is asked for before the cycle settings are read.
    std::optional<CycleSettings> cycleAtForecast;
    QStringList enabledAtForecast;
    // What the update check saw.
    bool loadingAtUpdateCheck = true;
    // This and the loading flag above start with the values the load test rejects, so an update
    // check that never ran cannot pass for a good one.
    bool timerActiveAtUpdateCheck = false;

    // The callbacks capture this object by plain pointer, so it has to outlive the shells that
    // hold them. cleanup() deletes the shells first for that reason.
    ShellCollaborators make() {
        ShellCollaborators c;
        c.resolveLook = [this](QDateTime now, QString id, std::shared_ptr<SettingsStore> store) {
            return resolveLook(now, id, store);
        };
        c.loadForecast = [this](QPointer<MiravaShellState> s) { return loadForecast(s); };
        c.refreshVpn = [this](QPointer<MiravaShellState> s) { return refreshVpn(s); };
        c.checkForUpdate = [this](QPointer<MiravaShellState> s) { return checkForUpdate(s); };
        return c;
    }

signals:
    // One emission resumes the steps waiting at that moment. A step that begins to wait later
    // needs another.
    void release();

private:
    // The name is taken by value because a coroutine keeps its own copy of such a parameter while
    // suspended. A reference could dangle by the time it resumes.
    QCoro::Task<> holdIf(QString step) {
        if (holdAt == step)
            co_await qCoro(this, &Collaborators::release);
    }

    QCoro::Task<std::optional<DailyLook>> resolveLook(QDateTime, QString id,
                                                      std::shared_ptr<SettingsStore> store) {
        calls << u"look"_s;
        installIdAtLook = id;
        userNameAtLook = shell ? shell->fields().userName : QString();
        storedSchemaAtLook = store->integer(shell_keys::modulesSchema);
        // The hold comes after the recording, so a test can wait for the entry in `calls` and know
        // that the step is about to suspend or has done so.
        co_await holdIf(u"look"_s);
        DailyLook look;
        // The load test looks for this id in the shell's fields, which shows that the returned
        // look was taken over.
        look.id = u"look-1"_s;
        co_return look;
    }

    // Waits for the store through the shell itself, then notes the schema, cycle and modules. The
    // load test uses them to prove that migration was written before the forecast began.
    QCoro::Task<> loadForecast(QPointer<MiravaShellState> s) {
        calls << u"loadForecast"_s;
        std::shared_ptr<SettingsStore> store = co_await s->settings();
        storedSchemaAtForecast = store->integer(shell_keys::modulesSchema);
        cycleAtForecast = s->fields().cycleSettings;
        enabledAtForecast = catalogueOrdered(s->fields().enabledModules);
        co_await holdIf(u"loadForecast"_s);
        // The shell may have been deleted during the hold, so the pointer is tested again before
        // the edit.
        if (s)
            s->edit([](ShellFields& f) { f.forecastStatus = u"Прогноз обновлён сегодня"_s; });
    }

    QCoro::Task<> refreshVpn(QPointer<MiravaShellState> s) {
        calls << u"refreshVpn"_s;
        // The loading flag tells a timer refresh from the start-up one: it is still true while
        // start-up refreshes and false by the time the timer ticks.
        if (holdTickRefreshes && s && !s->fields().loading)
            co_await qCoro(this, &Collaborators::release);
        else
            co_await holdIf(u"refreshVpn"_s);
        // Reached only after the wait, so a refresh that is still held is not counted.
        ++refreshesEnded;
    }

    QCoro::Task<> checkForUpdate(QPointer<MiravaShellState> s) {
        calls << u"checkForUpdate"_s;
        loadingAtUpdateCheck = s->fields().loading;
        // The timer pointer is tested first, so a shell without a timer is noted as inactive
        // instead of crashing the test.
        timerActiveAtUpdateCheck = s->refreshTimer() && s->refreshTimer()->isActive();
        // With no co_await in the body, this statement is what makes the function a coroutine.
        co_return;
    }
};

// The ordered variant keeps members as they were sent, which the load test needs to compare the
// key order. Text that is not JSON throws.
nlohmann::ordered_json parseBody(const QByteArray& body) {
    return nlohmann::ordered_json::parse(body.toStdString());
}

// A missing member or one that is not text throws, which fails the test instead of yielding an
// empty string.
QString textMember(const nlohmann::ordered_json& object, const char* key) {
    return QString::fromStdString(object.at(key).get<std::string>());
}

} // namespace

// Qt Test calls init() and cleanup() around each test and each data row, so every one starts with
// an empty directory, a new server with no requests and the clock set back.
class TestMiravaShellState : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDataDir> m_dir;
    std::unique_ptr<LocalHttpsServer> m_server;
    std::unique_ptr<Collaborators> m_collaborators;
    // Shared with the shells, so moving it in a test changes the time they see.
    std::shared_ptr<FakeClock> m_clock;

    // Builds a shell on the current fixture without loading it. Tests of the timer shorten the
    // interval, and the shutdown test lengthens the wait for services.
    MiravaShellState* makeShell(std::chrono::milliseconds refreshInterval = 4s,
                                std::chrono::milliseconds serviceWait = startUpServiceWait) {
        ShellDependencies deps;
        deps.clock = m_clock;
        // The path is copied into the callback, so the callback does not depend on the fixture's
        // directory object.
        deps.openSettings = [path = m_dir->settingsFilePath()] {
            return openApplicationSettings(path);
        };
        deps.service = m_server->serviceConfig();
        deps.collaborators = m_collaborators->make();
        deps.refreshInterval = refreshInterval;
        deps.serviceWaitAtStart = serviceWait;
        // The test object is the parent, which lets cleanup() find shells a test did not delete
        // itself.
        auto* shell = new MiravaShellState(std::move(deps), this);
        m_collaborators->shell = shell;
        return shell;
    }

    // Filters by method and path, so other requests to the server do not disturb the counts.
    QList<ReceivedRequest> eventPosts() const {
        QList<ReceivedRequest> posts;
        for (const ReceivedRequest& request : m_server->requests()) {
            if (request.method == "POST" && request.url.path() == u"/api/mirava/event")
                posts.append(request);
        }
        return posts;
    }

    // Has to be called before the shell opens its settings, so the tests call it before
    // makeShell().
    void writeSettings(const QByteArray& json) { m_dir->writeSettingsFile(json); }

private slots:
    void init() {
        m_dir = std::make_unique<TempDataDir>();
        m_server = std::make_unique<LocalHttpsServer>();
        // Start-up sends an event, so the route must exist before a shell loads. A later route()
        // call for the same path changes the answer.
        m_server->route("POST", u"/api/mirava/event"_s, CannedResponse{200, "{}", {}, 0ms});
        m_collaborators = std::make_unique<Collaborators>();
        // A fixed moment keeps the results independent of the day the tests run.
        m_clock =
            std::make_shared<FakeClock>(QDateTime(QDate(2026, 12, 15), QTime(11, 30), Qt::UTC));
    }

    void cleanup() {
        // Shells go before the collaborators their callbacks point to. One deleted by its test has
        // already left the parent's children, so it is not deleted twice.
        qDeleteAll(findChildren<MiravaShellState*>());
        m_collaborators.reset();
        // Usage events are sent without being awaited; each must end before
        // its server goes, or its coroutine is still suspended at exit.
        QTRY_COMPARE_WITH_TIMEOUT(requestsInFlight(), 0, mirava::test::patienceMs);
        m_server.reset();
        m_dir.reset();
    }

    // The first part is the time in microseconds as hex: 1765798200123 ms times 1000 is
    // 1765798200123000, or 645fbee769e78. The second is the given number in hex without padding,
    // so 0xAB gives "ab" and 0 gives "0".
    void installationIdFormat() {
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(1'765'798'200'123, Qt::UTC);
        QCOMPARE(formatInstallationId(at, 0), u"645fbee769e78-0"_s);
        QCOMPARE(formatInstallationId(at, 0x7FFFFFFE), u"645fbee769e78-7ffffffe"_s);
        QCOMPARE(formatInstallationId(at, 0xAB), u"645fbee769e78-ab"_s);
    }

    void installationIdCreatedOnceAndKept() {
        MiravaShellState* shell = makeShell();
        const QString id = QCoro::waitFor(shell->installationId());
        QVERIFY2(installationIdForm.match(id).hasMatch(), qPrintable(id));
        QCOMPARE(QCoro::waitFor(shell->installationId()), id);
        delete shell;

        // Read after the first shell is gone and kept as the reference for the second start. If
        // the file cannot be opened the result is empty, and the check for the id fails.
        const QByteArray fileBefore = [&] {
            QFile file(m_dir->settingsFilePath());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QVERIFY(fileBefore.contains(id.toUtf8()));
        // Ten seconds change the time part of a new id, so a second shell that made its own could
        // not match by accident.
        m_clock->advance(10s);
        MiravaShellState* second = makeShell();
        QCOMPARE(QCoro::waitFor(second->installationId()), id);
        QFile file(m_dir->settingsFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Equal bytes show that fetching a stored id leaves the file as it was.
        QCOMPARE(file.readAll(), fileBefore);
    }

    // An empty stored id counts as none: a new one is made and also saved, as the reopened store
    // shows.
    void emptyStoredInstallationIdIsReplaced() {
        writeSettings(R"({"mirava_installation_id": ""})");
        MiravaShellState* shell = makeShell();
        const QString id = QCoro::waitFor(shell->installationId());
        QVERIFY2(installationIdForm.match(id).hasMatch(), qPrintable(id));
        QCOMPARE(m_dir->openSettings()->text(shell_keys::installationId), std::optional(id));
    }

    // A damaged settings file is told once, at the start that found it, with
    // the place of the copy; a profile that could be read is kept.
    void damagedSettingsAreToldOnce_data() {
        QTest::addColumn<QByteArray>("damaged");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("saying");
        // The bytes d0 90 are the letter А in UTF-8, and ff is never valid there. It becomes
        // U+FFFD, while the rest of the name is kept.
        QTest::newRow("bad byte, keys recovered")
            << "{\"mirava_name\": \"\xd0\x90\xff\", \"mirava_phone\": \"+7 900\"}"_ba
            << u"А\ufffd"_s << u"восстановлено"_s;
        // The cut falls inside the phone, after a complete name, so the name survives.
        QTest::newRow("cut short, entries before the cut kept")
            << "{\"mirava_name\": \"Анна\", \"mirava_phone\": \"+7 9"_ba << u"Анна"_s
            << u"восстановлен частично"_s;
        // The JSON itself is valid, but the name is a number where text is expected, so it reads
        // as empty.
        QTest::newRow("a known key of another kind")
            << "{\"mirava_name\": 5, \"mirava_phone\": \"+7 900\"}"_ba << QString()
            << u"восстановлен частично"_s;
        // Here the cut falls inside the first value, which leaves no complete entry to keep.
        QTest::newRow("nothing whole, started afresh")
            << "{\"mirava_name\": \"Ан"_ba << QString() << u"начаты заново"_s;
        // The filler alone is as long as the limit, so the whole file exceeds it. The JSON is well
        // formed, which leaves size as the sole reason for refusing it.
        QTest::newRow("too large, started afresh")
            << "{\"mirava_name\": \"Анна\", \"x\": \""_ba + QByteArray(settingsFileSizeLimit, 'x') +
                   "\"}"_ba
            << QString() << u"не был прочитан"_s;
    }
    void damagedSettingsAreToldOnce() {
        QFETCH(QByteArray, damaged);
        QFETCH(QString, userName);
        QFETCH(QString, saying);
        writeSettings(damaged);
        MiravaShellState* shell = makeShell();
        // Attached before load(), since the notice is sent while loading and would be missed
        // afterwards.
        QSignalSpy notices(shell, &MiravaShellState::noticeRequested);
        waitForTask(shell->load());
        QCOMPARE(shell->fields().userName, userName);
        const QStringList copies =
            QDir(m_dir->path()).entryList({u"settings.json.damaged-*"_s}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(notices.size(), 1);
        const QString text = notices.first().at(0).toString();
        // The notice must show the path with the platform's own separators, so the expected path
        // is converted in the same way.
        QVERIFY2(text.contains(QDir::toNativeSeparators(m_dir->filePath(copies.first()))),
                 qPrintable(text));
        QVERIFY2(text.contains(saying), qPrintable(text));
        QVERIFY(notices.first().at(1).toBool());
        delete shell;

        // The second start reads what the first left behind. It must find the same name and raise
        // no notice, which shows that the repaired settings were stored.
        MiravaShellState* next = makeShell();
        QSignalSpy laterNotices(next, &MiravaShellState::noticeRequested);
        waitForTask(next->load());
        QCOMPARE(next->fields().userName, userName);
        QCOMPARE(laterNotices.size(), 0);
    }

    void loadRunsTheStepsInOrder() {
        // Schema 5 with connection enabled makes migration visible in two ways: connection goes
        // and career comes. The phone has spaces around it to tell the stored text from the
        // trimmed one in the event.
        writeSettings(R"({"mirava_name": "Анна", "mirava_phone": " +79001234567 ",
                          "mirava_birthday": "1994-10-03", "mirava_sign": "scorpio",
                          "mirava_assistant_name": "Лея", "mirava_assistant_gender": "female",
                          "mirava_vpn_device_id": 42, "mirava_journal_entry": "заметка",
                          "mirava_enabled_modules": ["day", "connection"],
                          "mirava_modules_schema": 5,
                          "mirava_cycle_start": "2026-12-01"})");
        MiravaShellState* shell = makeShell();
        QSignalSpy redraws(shell, &MiravaShellState::changed);
        // A shell counts as loading from construction, before load() is called.
        QCOMPARE(shell->fields().loading, true);
        QCoro::waitFor(shell->load());

        QCOMPARE(m_collaborators->calls,
                 (QStringList{u"look"_s, u"loadForecast"_s, u"refreshVpn"_s, u"checkForUpdate"_s}));
        // Installation ID and profile come before the look; modules after it.
        QVERIFY(installationIdForm.match(m_collaborators->installIdAtLook).hasMatch());
        QCOMPARE(m_collaborators->userNameAtLook, u"Анна"_s);
        // Still the old schema at the look step, so migration had not been written by then.
        QCOMPARE(m_collaborators->storedSchemaAtLook, std::optional<qint64>(5));
        // Modules migrated and written, cycle read, before the forecast.
        QCOMPARE(m_collaborators->storedSchemaAtForecast, std::optional<qint64>(7));
        QCOMPARE(m_collaborators->enabledAtForecast, (QStringList{u"career"_s, u"day"_s}));
        QVERIFY(m_collaborators->cycleAtForecast);
        QCOMPARE(m_collaborators->cycleAtForecast->start(), QDate(2026, 12, 1));
        // Timer running and the first real screen requested before the update check.
        QCOMPARE(m_collaborators->loadingAtUpdateCheck, false);
        QVERIFY(m_collaborators->timerActiveAtUpdateCheck);
        QCOMPARE(shell->refreshTimer()->interval(), 4000);
        QVERIFY(!redraws.isEmpty());

        const ShellFields& f = shell->fields();
        QCOMPARE(f.installId, m_collaborators->installIdAtLook);
        QCOMPARE(f.userName, u"Анна"_s);
        // The field keeps the spaces as stored. Trimming happens just for the event, which is
        // checked further down.
        QCOMPARE(f.phone, u" +79001234567 "_s);
        QCOMPARE(f.birthday, u"1994-10-03"_s);
        QCOMPARE(f.sign, u"scorpio"_s);
        QCOMPARE(f.assistantName, u"Лея"_s);
        QCOMPARE(f.assistantGender, u"female"_s);
        QCOMPARE(f.vpnDeviceId, std::optional<qint64>(42));
        QCOMPARE(f.journalEntry, u"заметка"_s);
        QCOMPARE(f.look ? f.look->id : QString(), u"look-1"_s);
        QCOMPARE(f.forecastStatus, u"Прогноз обновлён сегодня"_s);
        QVERIFY(f.onboarded());

        // A newly opened store shows what reached the file, not what the shell holds in memory.
        const std::shared_ptr<SettingsStore> stored = m_dir->openSettings();
        QCOMPARE(stored->textList(shell_keys::enabledModules),
                 std::optional(QStringList{u"career"_s, u"day"_s}));
        QCOMPARE(stored->integer(shell_keys::modulesSchema), std::optional<qint64>(7));

        // "app_opened" carries the trimmed phone and no details.
        QTRY_COMPARE_WITH_TIMEOUT(eventPosts().size(), 1, mirava::test::patienceMs);
        const nlohmann::ordered_json body = parseBody(eventPosts().first().body);
        QStringList keys;
        for (const auto& item : body.items())
            keys << QString::fromStdString(item.key());
        // The list comparison fixes both the set of keys and their order, and an added "details"
        // would fail it.
        QCOMPARE(keys, (QStringList{u"event"_s, u"installation_id"_s, u"platform"_s,
                                    u"app_version"_s, u"phone"_s}));
        QCOMPARE(textMember(body, "event"), u"app_opened"_s);
        QCOMPARE(textMember(body, "installation_id"), f.installId);
        QCOMPARE(textMember(body, "app_version"), u"0.6.4+34"_s);
        QCOMPARE(textMember(body, "phone"), u"+79001234567"_s);
        // The installation id travels in the body of an event, not in this header.
        QVERIFY(!eventPosts().first().hasHeader("x-mirava-installation-id"));
    }

    // With nothing stored the sign falls back to libra, and there is no cycle and no finished
    // onboarding, yet loading still ends.
    void firstStartWithEmptyStore() {
        MiravaShellState* shell = makeShell();
        QCoro::waitFor(shell->load());
        const ShellFields& f = shell->fields();
        QCOMPARE(f.sign, u"libra"_s);
        QVERIFY(!f.cycleSettings);
        QVERIFY(!f.onboarded());
        QVERIFY(!f.loading);
        const std::shared_ptr<SettingsStore> stored = m_dir->openSettings();
        // The default selection is written on the first start along with schema 7, so the next
        // start finds a list to read instead of a missing one.
        QCOMPARE(stored->textList(shell_keys::enabledModules),
                 std::optional(catalogueOrdered(defaultEnabledModules())));
        QCOMPARE(stored->integer(shell_keys::modulesSchema), std::optional<qint64>(7));
        QCOMPARE(stored->text(shell_keys::installationId), std::optional(f.installId));
        // A blank phone is left out of the event.
        QTRY_COMPARE_WITH_TIMEOUT(eventPosts().size(), 1, mirava::test::patienceMs);
        QVERIFY(!parseBody(eventPosts().first().body).contains("phone"));
    }

    // In rows without a cycle the two lengths are placeholders and are not compared.
    void cycleSettingsAtStart_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("cycleLength");
        QTest::addColumn<int>("periodLength");
        QTest::newRow("none stored") << QByteArray("{}") << false << 0 << 0;
        // The start date decides whether there is a cycle at all. Valid lengths do not make up for
        // a start that cannot be parsed.
        QTest::newRow("unparsable start, lengths stored")
            << QByteArray(R"({"mirava_cycle_start": "вчера", "mirava_cycle_length": 30,
                              "mirava_period_length": 6})")
            << false << 0 << 0;
        // Missing lengths fall back to a cycle of 28 and a period of 5.
        QTest::newRow("start without lengths")
            << QByteArray(R"({"mirava_cycle_start": "2026-11-20"})") << true << 28 << 5;
        // The time of day is dropped: this start must give the same date, 20 November 2026, as the
        // row above.
        QTest::newRow("date-time start with lengths")
            << QByteArray(R"({"mirava_cycle_start": "2026-11-20T08:00:00.000",
                              "mirava_cycle_length": 30, "mirava_period_length": 6})")
            << true << 30 << 6;
    }

    void cycleSettingsAtStart() {
        QFETCH(QByteArray, settings);
        QFETCH(bool, present);
        QFETCH(int, cycleLength);
        QFETCH(int, periodLength);
        writeSettings(settings);
        MiravaShellState* shell = makeShell();
        QCoro::waitFor(shell->load());
        // A reference into the shell's own fields, valid while the shell lives, which here is
        // until cleanup().
        const std::optional<CycleSettings>& cycle = shell->fields().cycleSettings;
        QCOMPARE(cycle.has_value(), present);
        if (present) {
            QCOMPARE(cycle->start(), QDate(2026, 11, 20));
            QCOMPARE(cycle->cycleLength(), cycleLength);
            QCOMPARE(cycle->periodLength(), periodLength);
        }
    }

    void closingWhileLoadWaitsStartsNothing_data() {
        QTest::addColumn<QString>("heldStep");
        QTest::addColumn<QStringList>("expectedCalls");
        // The look and the forecast run beside the rest of start-up, which
        // has stored the modules and waits for them when the window closes.
        QTest::newRow("look") << u"look"_s << QStringList{u"look"_s, u"loadForecast"_s};
        QTest::newRow("forecast") << u"loadForecast"_s << QStringList{u"look"_s, u"loadForecast"_s};
        // The status refresh starts after the look and the forecast are done, so both are listed
        // before it. The update check must not follow.
        QTest::newRow("tunnel status")
            << u"refreshVpn"_s << QStringList{u"look"_s, u"loadForecast"_s, u"refreshVpn"_s};
    }

    void closingWhileLoadWaitsStartsNothing() {
        QFETCH(QString, heldStep);
        QFETCH(QStringList, expectedCalls);
        m_collaborators->holdAt = heldStep;
        // Start-up waits for the held service step for as long as the test
        // needs, so the window closes while it waits.
        QPointer<MiravaShellState> shell = makeShell(10ms, 1h);
        // The task is not awaited, because the shell is deleted while it is suspended and the test
        // has to carry on meanwhile.
        runDetached(shell->load());
        QTRY_COMPARE_WITH_TIMEOUT(m_collaborators->calls.size(), expectedCalls.size(),
                                  mirava::test::patienceMs);

        // The shell goes first and the held step is released afterwards, so the coroutines resume
        // with their shell already gone.
        delete shell.data();
        emit m_collaborators->release();
        // Long enough for a started timer to tick and a sent event to arrive.
        QTest::qWait(300);

        // At an interval of 10 ms a running timer would have ticked many times in the wait above
        // and added refreshVpn entries.
        QCOMPARE(m_collaborators->calls, expectedCalls);
        QCOMPARE(eventPosts().size(), 0);
        // The selection was stored before the close, so closing early does not lose the migration.
        QVERIFY(m_dir->openSettings()->contains(shell_keys::modulesSchema));
    }

    // A tick that finds the previous refresh still waiting starts no other;
    // once it has ended, the next tick refreshes again.
    void statusTickWaitsForThePreviousRefresh() {
        // Set before load() because the first tick may come right after it. The start-up refresh
        // still passes, as loading is true at that point.
        m_collaborators->holdTickRefreshes = true;
        QPointer<MiravaShellState> shell = makeShell(20ms);
        QCoro::waitFor(shell->load());
        QCOMPARE(shell->refreshTimer()->interval(), 20);
        QSignalSpy ticks(shell->refreshTimer(), &QTimer::timeout);
        // Four ticks at 20 ms give a shell that ignores the pending refresh enough chances to
        // start more than the two allowed.
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 4, mirava::test::patienceMs);
        // The one at start-up and the first tick's, still held.
        QCOMPARE(m_collaborators->calls.count(u"refreshVpn"_s), 2);

        emit m_collaborators->release();
        // The third refresh is held as well, so the count stays at 3 and polling cannot miss it.
        QTRY_COMPARE_WITH_TIMEOUT(m_collaborators->calls.count(u"refreshVpn"_s), 3,
                                  mirava::test::patienceMs);

        delete shell.data();
        // About five intervals: a timer that outlived the shell would show up as a fourth refresh.
        QTest::qWait(100);
        QCOMPARE(m_collaborators->calls.count(u"refreshVpn"_s), 3);
        // Every held refresh ends before the fixture goes, leaving nothing behind.
        emit m_collaborators->release();
        // Three in all: one from start-up and two from ticks, the last of which ends with this
        // second release.
        QTRY_VERIFY_WITH_TIMEOUT(m_collaborators->refreshesEnded == 3, mirava::test::patienceMs);
    }

    void trackEventDetailsAndFailures() {
        // The shell is not loaded, so no "app_opened" event adds to the counts below.
        MiravaShellState* shell = makeShell();
        nlohmann::ordered_json details;
        details["server_code"] = "de-1";
        QCoro::waitFor(shell->trackEvent(u"vpn_connected"_s, details));
        // trackEvent() is awaited to its end, so the request has arrived and no polling is needed.
        QCOMPARE(eventPosts().size(), 1);
        const nlohmann::ordered_json body = parseBody(eventPosts().first().body);
        QCOMPARE(textMember(body, "event"), u"vpn_connected"_s);
        QCOMPARE(textMember(body.at("details"), "server_code"), u"de-1"_s);

        // A failing service is swallowed.
        m_server->route("POST", u"/api/mirava/event"_s,
                        CannedResponse{500, R"({"error": "down"})", {}, 0ms});
        // An exception leaving the task would be thrown again here and fail the test. The count of
        // two shows that the request was really sent.
        QCoro::waitFor(shell->trackEvent(u"app_opened"_s));
        QCOMPARE(eventPosts().size(), 2);
    }

    // The screen must follow a toggle at once, so the changed fields are announced before the
    // store is written. The handler reads both sides at the signal to prove that order.
    void setModuleEnabledRedrawsBeforeWriting() {
        writeSettings(
            R"({"mirava_enabled_modules": ["day", "cycle"], "mirava_modules_schema": 7})");
        MiravaShellState* shell = makeShell();
        QCoro::waitFor(shell->load());
        QCOMPARE(shell->fields().enabledModules, (QSet<QString>{u"day"_s, u"cycle"_s}));

        std::optional<QStringList> storedAtRedraw;
        QSet<QString> enabledAtRedraw;
        // Connected after load(), so start-up redraws are not recorded. Each redraw overwrites the
        // values, so what remains is from the last one: a further redraw after the write would
        // bring in the new list and fail.
        connect(shell, &MiravaShellState::changed, this, [&] {
            enabledAtRedraw = shell->fields().enabledModules;
            storedAtRedraw = m_dir->openSettings()->textList(shell_keys::enabledModules);
        });
        QCoro::waitFor(shell->toggleModule(u"connection"_s, true));
        QCOMPARE(enabledAtRedraw, (QSet<QString>{u"day"_s, u"cycle"_s, u"connection"_s}));
        QCOMPARE(storedAtRedraw, std::optional(QStringList{u"day"_s, u"cycle"_s}));
        // The new id is not appended but placed by catalogue order, between day and cycle.
        QCOMPARE(m_dir->openSettings()->textList(shell_keys::enabledModules),
                 std::optional(QStringList{u"day"_s, u"connection"_s, u"cycle"_s}));

        QCoro::waitFor(shell->setModuleEnabled(u"cycle"_s, false));
        // The first shell is removed before the restart, so the second reads the selection from
        // the file alone.
        delete shell;

        // Career stays off across restarts at schema 7.
        MiravaShellState* again = makeShell();
        QCoro::waitFor(again->load());
        QCOMPARE(again->fields().enabledModules, (QSet<QString>{u"day"_s, u"connection"_s}));
        QCOMPARE(m_dir->openSettings()->textList(shell_keys::enabledModules),
                 std::optional(QStringList{u"day"_s, u"connection"_s}));
    }

    // Works on a shell that was never loaded. The section is set and the single redraw sent before
    // the call returns, so nothing is awaited.
    void selectSectionRedraws() {
        MiravaShellState* shell = makeShell();
        QSignalSpy redraws(shell, &MiravaShellState::changed);
        shell->selectSection(u"cycle"_s);
        QCOMPARE(shell->fields().section, u"cycle"_s);
        QCOMPARE(redraws.size(), 1);
    }
};

// The tests need an event loop for timers, network and coroutines but no windows, so the main
// without a GUI is enough.
QTEST_GUILESS_MAIN(TestMiravaShellState)
#include "tst_mirava_shell_state.moc"
