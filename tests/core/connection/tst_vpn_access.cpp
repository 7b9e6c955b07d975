/*
 * Follows the way from a phone number to a usable VPN configuration: reading the client record,
 * ordering and choosing its configurations, looking a client up with retries, downloading a
 * configuration's text and reporting a broken one. The tests of the record feed JSON straight to
 * the parser; the others start a reference service process and read back the requests it logged.
 * ConnectionShell supplies the shell state that the lookups and downloads work on, and its gate
 * records their waits or holds them so that a test can act between two attempts. Calls to
 * ensureVpnAccess also share a pending lookup through that shell.
 */
#include "async/detached.h"
#include "connection/client_access_requests.h"
#include "connection/config_choice.h"
#include "connection/pending_access_lookup.h"
#include "connection/vpn_access.h"
#include "net/request_errors.h"
#include "net/requests_in_flight.h"
#include "shell/mirava_shell_state.h"
#include "shell/profile_actions.h"
#include "support/connection_log.h"
#include "support/fake_clock.h"
#include "support/patience.h"
#include "support/pause_gate.h"
#include "support/reference_service_process.h"
#include "support/scripted_prompts.h"
#include "support/temp_data_dir.h"
#include "support/wait_for_task.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;
using namespace mirava;
using namespace mirava::test;
using namespace std::chrono_literals;

using Waits = QList<std::chrono::milliseconds>;
using Ids = QList<qint64>;

Q_DECLARE_METATYPE(Waits)
Q_DECLARE_METATYPE(Ids)

namespace {

// Phones of the reference service's clients.
const QString choiceClient = u"+79990000010"_s;      // 3, 8 for Windows; 10 router, recommended
const QString nothingUsable = u"+79990000002"_s;     // every configuration fails a rule
const QString unknownPhone = u"+79995550000"_s;      // no such client
const QString configsNotAList = u"+79990000014"_s;   // "configs" is an object
const QString configWithoutId = u"+79990000006"_s;   // a configuration without "id"
const QString textRecommendedId = u"+79990000013"_s; // "recommended_config_id" is a text

// Keeps the order of the list, so comparing the result checks the order of configurations and not
// just which ones are there.
Ids idsOf(const QList<NetvaneClientConfig>& configs) {
    Ids ids;
    for (const NetvaneClientConfig& config : configs)
        ids.append(config.id);
    return ids;
}

NetvaneClientLookup lookupFrom(const char* json) {
    return NetvaneClientLookup::fromJson(nlohmann::ordered_json::parse(json));
}

// A shell talking to the reference service, its waits recorded by a gate.
struct ConnectionShell {
    explicit ConnectionShell(const ReferenceServiceProcess& service, const QString& phone,
                             const QString& installId = u"inst-42"_s) {
        ShellDependencies deps;
        deps.clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 7), QTime(9, 0)));
        deps.openSettings = [path = data.settingsFilePath()] { return SettingsStore::open(path); };
        deps.service = service.serviceConfig();
        deps.pause = gate->pause();
        shell = std::make_unique<MiravaShellState>(std::move(deps));
        // Sets by hand what the requests need, since load() is not called here: the loading flag
        // is cleared and the profile gets its phone and installation ID.
        shell->edit([&](ShellFields& fields) {
            fields.loading = false;
            fields.userName = u"Вера"_s;
            fields.phone = phone;
            fields.installId = installId;
        });
    }

    // A QPointer becomes null when the shell is destroyed, so a task that holds one does not keep
    // the shell alive.
    QPointer<MiravaShellState> pointer() const { return shell.get(); }

    // Members are destroyed in reverse order, so the shell goes first, while its gate and its data
    // folder still exist.
    TempDataDir data;
    std::shared_ptr<PauseGate> gate = std::make_shared<PauseGate>();
    std::unique_ptr<MiravaShellState> shell;
};

} // namespace

class TestVpnAccess : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this slot once, after the last test function. A false result, after a limit of
    // patienceMs, fails the run.
    void cleanupTestCase() { QVERIFY(endRequestsInFlight(std::chrono::milliseconds(patienceMs))); }

    // The record's rules, and the order in which its usable configurations
    // are chosen.
    void recordGivesUsableConfigurationsInChoiceOrder_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<Ids>("order");
        QTest::addColumn<qint64>("selected"); // 0: none
        QTest::newRow("revoked in capitals is not usable")
            << QByteArray(R"({"configs": [{"id": 1, "status": "Revoked", "has_config": true}]})")
            << Ids{} << qint64(0);
        // Text in has_config makes the configuration unusable but leaves the record valid, unlike
        // text in "id", which fails the whole record.
        QTest::newRow("has_config as text is not usable")
            << QByteArray(R"({"configs": [{"id": 1, "status": "active", "has_config": "true"}]})")
            << Ids{} << qint64(0);
        // Only certain states are refused: "paused" is not among them, so 5 stays usable, while
        // "DISABLED" is refused despite its capitals. Configuration 1 has no status at all and
        // falls out through router_candidate alone.
        QTest::newRow("router candidate, blocked, disabled, expired are not usable")
            << QByteArray(R"({"configs": [
                 {"id": 1, "has_config": true, "router_candidate": true},
                 {"id": 2, "has_config": true, "status": "blocked"},
                 {"id": 3, "has_config": true, "status": "DISABLED"},
                 {"id": 4, "has_config": true, "status": "expired"},
                 {"id": 5, "has_config": true, "status": "paused"}]})")
            << Ids{5} << qint64(5);
        QTest::newRow("own flag first") << QByteArray(R"({"configs": [
                 {"id": 7, "has_config": true, "recommended": true},
                 {"id": 9, "has_config": true}]})")
                                        << Ids{7, 9} << qint64(7);
        QTest::newRow("recommended id first")
            << QByteArray(R"({"recommended_config_id": 9, "configs": [
                 {"id": 7, "has_config": true}, {"id": 9, "has_config": true}]})")
            << Ids{9, 7} << qint64(9);
        // Order and choice part here: the recommended router 9 leads the order, but the choice
        // goes to 5, the one meant for Windows. That configuration has no product_type, and its
        // absence does not count against it.
        QTest::newRow("for Windows before the preferred router") << QByteArray(R"({"configs": [
                 {"id": 9, "product_type": "router", "device_name": "Home", "has_config": true,
                  "recommended": true},
                 {"id": 5, "device_name": "Мой ПК", "has_config": true}]})")
                                                                 << Ids{9, 5} << qint64(5);
        // Without a configuration for Windows the choice falls back to the head of the order, so
        // 21 is taken although it is for ios.
        QTest::newRow("none for Windows: the first usable")
            << QByteArray(R"({"recommended_config_id": 21, "configs": [
                 {"id": 21, "product_type": "ios", "device_name": "iPhone", "has_config": true},
                 {"id": 22, "product_type": "android", "device_name": "Tab", "has_config": true}]})")
            << Ids{21, 22} << qint64(21);
        // Fractions are cut off, not rounded: 4.9 gives the id 4. The elements "text", 5 and null
        // are dropped without failing the record, and a null device_name is accepted like an
        // absent one.
        QTest::newRow("truncated ids, defaults, other elements skipped")
            << QByteArray(R"({"recommended_config_id": 4.7, "configs": [
                 "text", 5, null, {"id": 4.9, "device_name": null, "has_config": true},
                 {"id": 6, "has_config": true}]})")
            << Ids{4, 6} << qint64(4);
        // A null list reads as an empty one, whereas an object in its place breaks the rules and
        // throws.
        QTest::newRow("null configs") << QByteArray(R"({"configs": null})") << Ids{} << qint64(0);
    }
    void recordGivesUsableConfigurationsInChoiceOrder() {
        QFETCH(QByteArray, json);
        QFETCH(Ids, order);
        QFETCH(qint64, selected);
        const NetvaneClientLookup lookup = lookupFrom(json.constData());
        QCOMPARE(idsOf(miravaConfigs(lookup)), order);
        const std::optional<NetvaneClientConfig> choice = selectMiravaConfig(lookup);
        // No choice is folded into 0, which no row uses as an id.
        QCOMPARE(choice ? choice->id : 0, selected);
    }

    void recordBreakingTheRulesFails_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("configs not a list") << QByteArray(R"({"configs": {"id": 1}})");
        QTest::newRow("recommended id as text")
            << QByteArray(R"({"recommended_config_id": "9", "configs": []})");
        QTest::newRow("configuration without id")
            << QByteArray(R"({"configs": [{"status": "a"}]})");
        QTest::newRow("id as text") << QByteArray(R"({"configs": [{"id": "7"}]})");
    }
    void recordBreakingTheRulesFails() {
        QFETCH(QByteArray, json);
        // Each row is well-formed JSON, so the parser accepts it and the FormatError has to come
        // from reading the record.
        QVERIFY_THROWS_EXCEPTION(FormatError, lookupFrom(json.constData()));
    }

    void defaultsFillAbsentMembers() {
        const NetvaneClientLookup lookup = lookupFrom(R"({"configs": [{"id": 2}]})");
        QCOMPARE(lookup.configs.size(), 1);
        QCOMPARE(lookup.configs[0].deviceName, u"Netvane"_s);
        QVERIFY(!lookup.recommendedConfigId);
        // An absent has_config reads as false, so a bare id like this one makes a valid record but
        // not a usable configuration.
        QVERIFY(!lookup.configs[0].hasConfig);
    }

    // The query in the order given, the installation ID trimmed and only when
    // it is not blank, the phone as stored.
    void lookupAsksByPhoneAndInstallation_data() {
        QTest::addColumn<QString>("installId");
        QTest::addColumn<QStringList>("queryKeys");
        QTest::addColumn<QString>("sentId");
        QTest::newRow("with installation")
            << u"  inst-42 "_s << QStringList{u"phone"_s, u"device_type"_s, u"installation_id"_s}
            << u"inst-42"_s;
        QTest::newRow("blank installation")
            << u"   "_s << QStringList{u"phone"_s, u"device_type"_s} << QString();
    }
    void lookupAsksByPhoneAndInstallation() {
        QFETCH(QString, installId);
        QFETCH(QStringList, queryKeys);
        QFETCH(QString, sentId);
        const ReferenceServiceProcess service;
        const NetvaneApi api(service.serviceConfig());
        // The leading space and the punctuation have to reach the service unchanged. It still
        // finds the client with 3, 8 and 10, so the shell's side need not tidy the number first.
        const QString phone = u" +7 (999) 000-00-10"_s;
        const NetvaneClientLookup lookup = waitForTask(findClientByPhone(api, phone, installId));
        QCOMPARE(idsOf(lookup.configs), (Ids{3, 8, 10}));

        const QList<ConnectionRequest> sent = connectionRequests(service.dataDir());
        QCOMPARE(sent.size(), 1);
        QStringList keys;
        for (const auto& pair : sent[0].query)
            keys.append(pair.first);
        QCOMPARE(keys, queryKeys);
        QCOMPARE(sent[0].queryValue(u"phone"_s), phone);
        QCOMPARE(sent[0].queryValue(u"device_type"_s), u"laptop_test"_s);
        // An absent value becomes an empty string here, so for the blank row it is the key list
        // above that shows the parameter is left out and not sent empty.
        QCOMPARE(sent[0].queryValue(u"installation_id"_s).value_or(QString()), sentId);
        QCOMPARE(sent[0].installationHeader.value_or(QString()), sentId);
    }

    // Lookups that never give a record take three attempts with a wait
    // between two, and give nothing.
    void failedLookupsGiveNothingAfterTwoWaits_data() {
        QTest::addColumn<QString>("phone");
        QTest::newRow("unknown phone") << unknownPhone;
        QTest::newRow("configs not a list") << configsNotAList;
        QTest::newRow("configuration without id") << configWithoutId;
        QTest::newRow("recommended id as text") << textRecommendedId;
    }
    void failedLookupsGiveNothingAfterTwoWaits() {
        QFETCH(QString, phone);
        const ReferenceServiceProcess service;
        ConnectionShell shell(service, phone);
        QVERIFY(!waitForTask(lookupVpnAccess(shell.pointer(), 3)));
        // The waits follow the first and the second attempt, 1.4 s in all; the third attempt has
        // none after it. A malformed record is retried just like an unknown phone.
        QCOMPARE(shell.gate->asked, (Waits{700ms, 700ms}));
        QCOMPARE(connectionRequests(service.dataDir(), u"client"_s).size(), 3);

        // Where lookupVpnAccess returns nothing, ensureVpnAccess throws. It must also clear the
        // pending lookup on failure, or later callers would join a series that has already ended.
        QVERIFY_THROWS_EXCEPTION(VpnAccessError, waitForTask(ensureVpnAccess(shell.pointer())));
        QVERIFY(!shell.shell->pendingAccess());
    }

    void lookupSucceedingLateStopsRetrying() {
        const ReferenceServiceProcess service;
        service.setFaults({u"client=status:503"_s});
        ConnectionShell shell(service, choiceClient);
        shell.gate->hold();
        bool finished = false;
        std::optional<NetvaneClientLookup> lookup;
        // The coroutine reads its captures from this lambda object, so the lambda is kept in a
        // named variable that outlives the run.
        const auto run = [&]() -> QCoro::Task<> {
            lookup = co_await lookupVpnAccess(shell.pointer(), 3);
            finished = true;
        };
        runDetached(run());
        QTRY_VERIFY_WITH_TIMEOUT(shell.gate->anyHeld(), patienceMs);
        // The first attempt has met the 503 and is held in its wait. The fault has to be lifted
        // before the gate is released, or the second attempt could fail as well and a second wait
        // would be recorded.
        service.setFaults({});
        shell.gate->release();
        QTRY_VERIFY_WITH_TIMEOUT(finished, patienceMs);
        QVERIFY(lookup);
        // One wait means that the second attempt succeeded and the third was never made, although
        // three were allowed.
        QCOMPARE(shell.gate->asked, (Waits{700ms}));
    }

    // A record whose configurations are all unusable fails at once: the
    // lookup itself succeeded.
    void recordWithoutUsableConfigurationFails() {
        const ReferenceServiceProcess service;
        ConnectionShell shell(service, nothingUsable);
        QVERIFY_THROWS_EXCEPTION(VpnAccessError, waitForTask(ensureVpnAccess(shell.pointer())));
        // No wait and a single request: retries are for lookups that fail, and asking again would
        // bring the same record.
        QCOMPARE(shell.gate->asked, Waits{});
        QCOMPARE(connectionRequests(service.dataDir(), u"client"_s).size(), 1);
    }

    // Callers that come while a lookup runs share its series of requests
    // and its outcome.
    void quickCallsShareOneSeries_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<int>("lookupsSent");
        QTest::newRow("found") << choiceClient << true << 1;
        // Three is the full series of attempts for one lookup. Two separate series would send six
        // requests.
        QTest::newRow("never found") << unknownPhone << false << 3;
    }
    void quickCallsShareOneSeries() {
        QFETCH(QString, phone);
        QFETCH(bool, succeeds);
        QFETCH(int, lookupsSent);
        const ReferenceServiceProcess service;
        ConnectionShell shell(service, phone);
        struct Outcome {
            bool done = false;
            bool failed = false;
            Ids ids;
        };
        Outcome first;
        Outcome second;
        // Each call writes to its own Outcome, passed by pointer as a parameter, because
        // parameters are copied into the coroutine while captures stay in the lambda.
        const auto call = [&shell](Outcome* outcome) -> QCoro::Task<> {
            try {
                outcome->ids = idsOf((co_await ensureVpnAccess(shell.pointer())).configs);
            } catch (const VpnAccessError&) {
                outcome->failed = true;
            }
            outcome->done = true;
        };
        runDetached(call(&first));
        // No event loop runs between these two lines, so the first call cannot have had its answer
        // yet and the second one finds its lookup pending.
        runDetached(call(&second));
        QTRY_VERIFY_WITH_TIMEOUT(first.done && second.done, patienceMs);
        QCOMPARE(first.failed, !succeeds);
        QCOMPARE(second.failed, !succeeds);
        QCOMPARE(first.ids, second.ids);
        QCOMPARE(connectionRequests(service.dataDir(), u"client"_s).size(), lookupsSent);
        QVERIFY(!shell.shell->pendingAccess());

        // Once it has ended, the next call asks anew.
        first.done = false;
        runDetached(call(&first));
        QTRY_VERIFY_WITH_TIMEOUT(first.done, patienceMs);
        // Neither outcome is remembered once the series is over: the total goes from 1 to 2 for
        // the client found, and from 3 to 6 for the unknown phone.
        QCOMPARE(connectionRequests(service.dataDir(), u"client"_s).size(), 2 * lookupsSent);
    }

    // A lookup still running asked with the phone the user has just changed:
    // saving the profile lets the next caller start one with the new phone.
    void savingTheProfileClearsThePendingLookup() {
        const ReferenceServiceProcess service;
        ConnectionShell shell(service, unknownPhone);
        // Holding the gate stops the first series in the wait after its first attempt, so the
        // profile is certain to be saved while that lookup is still running.
        shell.gate->hold();
        bool firstDone = false;
        bool firstFailed = false;
        const auto first = [&]() -> QCoro::Task<> {
            try {
                co_await ensureVpnAccess(shell.pointer());
            } catch (const VpnAccessError&) {
                firstFailed = true;
            }
            firstDone = true;
        };
        runDetached(first());
        QTRY_VERIFY_WITH_TIMEOUT(shell.gate->anyHeld(), patienceMs);
        QVERIFY(shell.shell->pendingAccess());

        auto prompts = std::make_shared<ScriptedPrompts>();
        prompts->profileAnswer = ProfileDraft{u"Вера"_s, choiceClient};
        waitForTask(editProfile(shell.pointer(), prompts));
        // The pending lookup is gone from the shell although its series is still held at the gate:
        // saving forgets the lookup but does not cancel it.
        QVERIFY(!shell.shell->pendingAccess());

        shell.gate->release();
        // This caller has to start its own lookup with the new phone. Had it joined the old
        // series, it would have ended in VpnAccessError like the first caller.
        const NetvaneClientLookup lookup = waitForTask(ensureVpnAccess(shell.pointer()));
        QCOMPARE(idsOf(lookup.configs), (Ids{3, 8, 10}));
        // The first caller keeps the outcome of the series it joined.
        QTRY_VERIFY_WITH_TIMEOUT(firstDone, patienceMs);
        QVERIFY(firstFailed);
        QStringList phonesAsked;
        for (const ConnectionRequest& request : connectionRequests(service.dataDir(), u"client"_s))
            phonesAsked.append(request.queryValue(u"phone"_s).value_or(QString()));
        QCOMPARE(phonesAsked.count(choiceClient), 1);
        // The old series makes all three attempts with the phone it began with, even those sent
        // after the profile had changed.
        QCOMPARE(phonesAsked.count(unknownPhone), 3);
    }

    void configTextIsFetchedWithRetries_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<qint64>("configId");
        QTest::addColumn<QString>("error"); // empty: the text arrives
        QTest::addColumn<Waits>("waits");
        QTest::newRow("issued") << choiceClient << qint64(8) << QString() << Waits{};
        // An empty text counts as a failure and is retried: two waits of 900 ms, so three
        // requests, and then the error reaches the caller.
        QTest::newRow("empty text") << nothingUsable << qint64(203)
                                    << u"Netvane returned empty config"_s << Waits{900ms, 900ms};
    }
    void configTextIsFetchedWithRetries() {
        QFETCH(QString, phone);
        QFETCH(qint64, configId);
        QFETCH(QString, error);
        QFETCH(Waits, waits);
        const ReferenceServiceProcess service;
        ConnectionShell shell(service, phone);
        QString text;
        QString failure;
        try {
            // On failure the text stays empty and the message is kept for comparison. Only
            // FormatError is caught, so a failure of another type does not pass for the expected
            // one.
            text = waitForTask(fetchVpnConfigWithRetry(shell.pointer(), configId));
        } catch (const FormatError& e) {
            failure = QString::fromUtf8(e.what());
        }
        QCOMPARE(failure, error);
        QCOMPARE(shell.gate->asked, waits);
        if (error.isEmpty()) {
            QVERIFY(text.startsWith(u"[Interface]\n"_s));
            QVERIFY(text.contains(u"\n[Peer]\n"_s));
            QVERIFY(text.contains(u"AllowedIPs = 0.0.0.0/0, ::/0"_s));
        }
        const QList<ConnectionRequest> sent = connectionRequests(service.dataDir(), u"config"_s);
        // One request more than there are waits: 1 for the issued configuration, 3 for the empty
        // one.
        QCOMPARE(sent.size(), 1 + waits.size());
        QCOMPARE(sent[0].path, u"/api/mirava/config/%1"_s.arg(configId));
        QCOMPARE(sent[0].queryValue(u"installation_id"_s), u"inst-42"_s);
    }

    void refreshReportsTheBrokenConfiguration() {
        const ReferenceServiceProcess service;
        const NetvaneApi api(service.serviceConfig());
        waitForTask(refreshMiravaAccess(api, 8, u"inst-42"_s, choiceClient, u"no_handshake"_s));
        const QList<ConnectionRequest> sent = connectionRequests(service.dataDir(), u"refresh"_s);
        QCOMPARE(sent.size(), 1);
        // An ordered_json keeps members as they were sent, so the comparison below also checks
        // their order; a plain json would sort them by key.
        const auto body = nlohmann::ordered_json::parse(sent[0].body.toStdString());
        QCOMPARE(QByteArray::fromStdString(body.dump()),
                 QByteArray(R"({"phone":"+79990000010","installation_id":"inst-42",)"
                            R"("device_id":8,"reason":"no_handshake"})"));
        // The installation ID travels twice, in the body and in the header, and both have to
        // agree.
        QCOMPARE(sent[0].installationHeader, u"inst-42"_s);
    }
};

QTEST_GUILESS_MAIN(TestVpnAccess)
#include "tst_vpn_access.moc"
