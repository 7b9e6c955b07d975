/*
 * Runs the profile screen's actions with scripted answers in place of dialogs, then checks the
 * shell's fields, its signals and the settings file. A typical test builds a shell with known
 * values, sets the answers on ScriptedPrompts, starts an action and waits for its task before
 * looking at the results. The answers must be set before the action starts, and a prompt without
 * one counts as dismissed. Tests that concern every edit share one set of rows and one dispatcher,
 * so the same body runs for profile, sign, journal and assistant. Failing saves are produced with
 * a settings path that runs through a regular file.
 */
#include "forecast/editorial_forecast.h"
#include "forecast/shell_forecast_loader.h"
#include "net/requests_in_flight.h"
#include "platform/settings_store.h"
#include "platform/share_sheet.h"
#include "shell/mirava_shell_state.h"
#include "shell/profile_actions.h"
#include "shell/save_failure_notice.h"
#include "shell/shell_settings_keys.h"
#include "support/fake_clock.h"
#include "support/local_https_server.h"
#include "support/patience.h"
#include "support/scripted_prompts.h"
#include "support/temp_data_dir.h"
#include "support/wait_for_task.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;
using namespace mirava;

namespace {

// Both the fake clock and the expected forecast use this date, so results do not depend on the day
// the tests run.
const QDate today(2026, 3, 7);

// Takes the shared text and answers as told.
class RecordingShareSheet final : public ShareSheet {
public:
    QStringList shared;
    bool fails = false;

    QCoro::Task<bool> shareText(QString text) override {
        // The text is recorded before the failure, so a test can tell a share that was tried and
        // failed from one never tried.
        shared.append(text);
        // Because shareText is a coroutine, the exception is kept in its task and comes out where
        // the task is awaited, not at the call.
        if (fails)
            throw std::runtime_error("no share target");
        co_return true;
    }
};

// The value of `key` in the settings file as it is on disk now.
std::optional<QString> textOnDisk(const QString& settingsPath, const char* key) {
    // The file is read directly because an open SettingsStore answers from memory and would hide a
    // value that never reached the disk.
    QFile file(settingsPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The false argument turns parse exceptions off. Malformed text then gives a discarded value,
    // which is not an object, so the function returns nullopt.
    const auto json = nlohmann::ordered_json::parse(file.readAll().toStdString(), nullptr, false);
    if (!json.is_object() || !json.contains(key))
        return std::nullopt;
    // The key must hold text; for a value of another kind get<std::string>() throws.
    return QString::fromStdString(json.at(key).get<std::string>());
}

// Builds a shell whose clock stands at 09:00 on the fixed date and whose fields are filled in
// memory only. Nothing is saved here, so a settings file or key found later was written by the
// action under test. No forecast is set, and the default service configuration can be replaced to
// point at a local server.
std::unique_ptr<MiravaShellState> makeShell(const QString& settingsPath,
                                            const ServiceConfig& service = {}) {
    auto clock = std::make_shared<FakeClock>(QDateTime(today, QTime(9, 0)));
    ShellDependencies deps;
    deps.clock = clock;
    // The path is captured by value because the function is stored in the shell and called after
    // makeShell has returned.
    deps.openSettings = [settingsPath] { return SettingsStore::open(settingsPath); };
    deps.service = service;
    // The loader shares the shell's clock, so both agree on which day it is.
    deps.collaborators.loadForecast = makeForecastLoader(clock);
    auto shell = std::make_unique<MiravaShellState>(std::move(deps));
    shell->edit([](ShellFields& f) {
        f.loading = false;
        f.userName = u"Мира"_s;
        f.phone = u"+7 900 000-00-00"_s;
        f.birthday = u"1990-03-07"_s;
        f.sign = u"pisces"_s;
        f.journalEntry = u"Утро у моря"_s;
        f.assistantName = u"Анна"_s;
        f.assistantGender = u"female"_s;
    });
    return shell;
}

// Names the four edits so that a data row can carry one; run() turns it into the matching action.
enum class Edit { profile, sign, journal, assistant };

// This is a plain function, not a coroutine: it passes on the task of the chosen action, so
// exceptions and completion reach the caller unchanged.
QCoro::Task<> run(Edit edit, MiravaShellState* shell, std::shared_ptr<Prompts> prompts) {
    switch (edit) {
    case Edit::profile:
        return editProfile(shell, std::move(prompts));
    case Edit::sign:
        return chooseSign(shell, std::move(prompts));
    case Edit::journal:
        return editJournal(shell, std::move(prompts));
    case Edit::assistant:
        return editAssistantName(shell, std::move(prompts));
    }
    // Each enumerator returns above. A new one needs its own case here and a row in addEditRows(),
    // or the shared tests will not cover it.
    Q_UNREACHABLE();
}

// Sets distinct values for the parts that appear in the shared text: symbol, sign title, overview,
// and the card's title and meaning.
NetvaneDailyHoroscope sampleForecast() {
    NetvaneDailyHoroscope f;
    f.sign = u"pisces"_s;
    f.signTitle = u"Рыбы"_s;
    f.symbol = u"♓"_s;
    f.overview = u"День для тихих решений."_s;
    f.tarotTitle = u"Звезда"_s;
    f.tarotMeaning = u"Надежда и ясный ориентир."_s;
    return f;
}

} // namespace

// The macro specialises a Qt template and has to stand at global scope, which is why the unnamed
// namespace is closed before it and opened again after. It lets the test rows carry an Edit.
Q_DECLARE_METATYPE(Edit)

namespace {

// Every edit the profile screen starts, one row each.
void addEditRows() {
    QTest::addColumn<Edit>("edit");
    QTest::newRow("profile") << Edit::profile;
    QTest::newRow("sign") << Edit::sign;
    QTest::newRow("journal") << Edit::journal;
    QTest::newRow("assistant") << Edit::assistant;
}

} // namespace

// Each test has its own temporary folder and shell, so edits do not leak between tests or rows.
// Only requests left running are shared, and they are ended once after the last test.
class TestProfileActions : public QObject {
    Q_OBJECT
private slots:
    // Requests sent without being awaited (usage events, pictures) are ended
    // here, while the application object exists, not left suspended at exit.
    void cleanupTestCase() {
        QVERIFY(endRequestsInFlight(std::chrono::milliseconds(mirava::test::patienceMs)));
    }

    void profileSheetStoresTrimmedValues_data() {
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("typedPhone");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        // The flag is expected true only when name and phone both have something left after
        // trimming; clearing either one makes it false.
        QTest::addColumn<bool>("onboarded");
        QTest::newRow("both changed")
            << u"  Мирослава "_s << u" +7 911 "_s << u"Мирослава"_s << u"+7 911"_s << true;
        QTest::newRow("empty name") << u""_s << u"+7 911"_s << u""_s << u"+7 911"_s << false;
        QTest::newRow("name of spaces") << u"   "_s << u"+7 911"_s << u""_s << u"+7 911"_s << false;
        QTest::newRow("empty phone") << u"Мира"_s << u" "_s << u"Мира"_s << u""_s << false;
    }
    void profileSheetStoresTrimmedValues() {
        QFETCH(QString, typedName);
        QFETCH(QString, typedPhone);
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(bool, onboarded);
        TempDataDir dir;
        const auto shell = makeShell(dir.settingsFilePath());
        auto prompts = std::make_shared<ScriptedPrompts>();
        prompts->profileAnswer = ProfileDraft{typedName, typedPhone};
        // The spy is attached after makeShell, so the edit that fills the starting fields is not
        // counted.
        QSignalSpy redraws(shell.get(), &MiravaShellState::changed);

        waitForTask(editProfile(shell.get(), prompts));

        QCOMPARE(prompts->profileShown.size(), 1);
        QCOMPARE(prompts->profileShown.first().name, u"Мира"_s);
        QCOMPARE(prompts->profileShown.first().phone, u"+7 900 000-00-00"_s);
        // The call leaves out the third argument, so this also fixes its default: the phone is not
        // required.
        QCOMPARE(prompts->requirePhoneShown, QList<bool>{false});
        QCOMPARE(shell->fields().userName, name);
        QCOMPARE(shell->fields().phone, phone);
        QCOMPARE(shell->fields().onboarded(), onboarded);
        QVERIFY(redraws.size() >= 1);
        // A cleared field is saved as empty text instead of being removed. In the "empty name" row
        // the key must exist with "", since a missing key would give nullopt.
        QCOMPARE(textOnDisk(dir.settingsFilePath(), "mirava_name"), name);
        QCOMPARE(textOnDisk(dir.settingsFilePath(), "mirava_phone"), phone);
    }

    void requirePhoneReachesTheSheet() {
        TempDataDir dir;
        const auto shell = makeShell(dir.settingsFilePath());
        auto prompts = std::make_shared<ScriptedPrompts>();
        // No answer is scripted, so the sheet is dismissed. That is enough, because the flag is
        // recorded when the sheet is shown.
        waitForTask(editProfile(shell.get(), prompts, true));
        QCOMPARE(prompts->requirePhoneShown, QList<bool>{true});
    }

    void dismissedPromptChangesNothing_data() { addEditRows(); }
    void dismissedPromptChangesNothing() {
        QFETCH(Edit, edit);
        TempDataDir dir;
        const auto shell = makeShell(dir.settingsFilePath());
        // A copy taken before the action, so the comparisons below are with the old values and not
        // with the live fields.
        const ShellFields before = shell->fields();
        auto prompts = std::make_shared<ScriptedPrompts>();
        QSignalSpy redraws(shell.get(), &MiravaShellState::changed);

        waitForTask(run(edit, shell.get(), prompts));

        // The sum over all four kinds of prompt must be 1, so the edit showed a prompt and did not
        // go on to open another.
        QCOMPARE(prompts->profileShown.size() + prompts->signShown.size() +
                     prompts->journalShown.size() + prompts->assistantShown.size(),
                 1);
        QCOMPARE(redraws.size(), 0);
        QCOMPARE(shell->fields().userName, before.userName);
        QCOMPARE(shell->fields().phone, before.phone);
        QCOMPARE(shell->fields().sign, before.sign);
        QCOMPARE(shell->fields().journalEntry, before.journalEntry);
        QCOMPARE(shell->fields().assistantName, before.assistantName);
        QCOMPARE(shell->fields().assistantGender, before.assistantGender);
        // Dismissing the sign prompt must not load a forecast either; the shell started without
        // one.
        QVERIFY(!shell->fields().forecast);
        QVERIFY(!QFile::exists(dir.settingsFilePath()));
    }

    void shellGoneWhileThePromptIsOpenChangesNothing_data() {
        dismissedPromptChangesNothing_data();
    }
    void shellGoneWhileThePromptIsOpenChangesNothing() {
        QFETCH(Edit, edit);
        TempDataDir dir;
        auto shell = makeShell(dir.settingsFilePath());
        auto prompts = std::make_shared<ScriptedPrompts>();
        // All four answers are filled in, so whichever edit runs is accepted. Only the missing
        // shell can then be the reason that nothing is saved.
        prompts->profileAnswer = ProfileDraft{u"Ника"_s, u"+7"_s};
        prompts->signAnswer = u"leo"_s;
        prompts->journalAnswer = u"текст"_s;
        prompts->assistantAnswer = AssistantDraft{u"Марк"_s, u"male"_s};
        // The order matters: the action starts with a live shell, the shell is destroyed, and only
        // then is the task waited for. The action has to notice that its shell is gone before it
        // uses the pointer again.
        QCoro::Task<> task = run(edit, shell.get(), prompts);
        shell.reset();
        waitForTask(std::move(task));
        QVERIFY(!QFile::exists(dir.settingsFilePath()));
    }

    // The sign is on disk when the forecast request arrives; the service is
    // down, so the composed forecast of the new sign is shown.
    void chosenSignIsStoredBeforeItsForecastIsAsked() {
        TempDataDir dir;
        LocalHttpsServer server;
        QStringList storedAtRequest;
        const QString path = dir.settingsFilePath();
        // The handler reads the settings file while a request is being answered, so it captures
        // the order of save and request. Had the request gone out first, the list would hold
        // "(none)" instead of "leo".
        server.setFallback([&storedAtRequest, path](const ReceivedRequest&) {
            storedAtRequest.append(textOnDisk(path, "mirava_sign").value_or(u"(none)"_s));
            return CannedResponse{503, "{\"message\":\"down\"}", {}, {}};
        });
        const auto shell = makeShell(path, server.serviceConfig());
        auto prompts = std::make_shared<ScriptedPrompts>();
        prompts->signAnswer = u"leo"_s;

        waitForTask(chooseSign(shell.get(), prompts));

        QCOMPARE(prompts->signShown, QStringList{u"pisces"_s});
        // One entry means one request, and its value shows that the new sign was on disk by then,
        // not the old "pisces".
        QCOMPARE(storedAtRequest, QStringList{u"leo"_s});
        QCOMPARE(server.requests().first().url.path(), u"/api/mirava/horoscope/leo"_s);
        QCOMPARE(shell->fields().sign, u"leo"_s);
        QVERIFY(shell->fields().forecast);
        // With the service answering 503, the forecast must equal the one composed locally for the
        // new sign and the fixed date. The status text tells the user that loading was incomplete.
        QVERIFY(*shell->fields().forecast == buildEditorialForecast(u"leo"_s, today));
        QCOMPARE(shell->fields().forecastStatus,
                 u"Сегодняшняя подборка загрузилась не полностью. Нажмите, чтобы обновить."_s);

        // The same sign again asks again.
        waitForTask(chooseSign(shell.get(), prompts));
        // Choosing the current sign is not skipped as unchanged: the second choice sends a second
        // request.
        QCOMPARE(storedAtRequest.size(), 2);
    }

    void journalIsStoredTrimmed_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("entry");
        // Blank input clears the journal and is saved as empty text, unlike a blank assistant
        // name, which is ignored.
        QTest::newRow("spaces only") << u"  \n\t "_s << u""_s;
        // Only the outer whitespace goes; the line break between the two sentences stays.
        QTest::newRow("text with margins")
            << u"\n Тихий вечер.\nЧай. \n"_s << u"Тихий вечер.\nЧай."_s;
    }
    void journalIsStoredTrimmed() {
        QFETCH(QString, typed);
        QFETCH(QString, entry);
        TempDataDir dir;
        const auto shell = makeShell(dir.settingsFilePath());
        auto prompts = std::make_shared<ScriptedPrompts>();
        prompts->journalAnswer = typed;

        waitForTask(editJournal(shell.get(), prompts));

        QCOMPARE(prompts->journalShown, QStringList{u"Утро у моря"_s});
        QCOMPARE(shell->fields().journalEntry, entry);
        QCOMPARE(textOnDisk(dir.settingsFilePath(), "mirava_journal_entry"), entry);
    }

    void assistantDialogStartsAtTheStoredValues_data() {
        QTest::addColumn<QString>("storedGender");
        QTest::addColumn<QString>("shownGender");
        QTest::newRow("female") << u"female"_s << u"female"_s;
        QTest::newRow("male") << u"male"_s << u"male"_s;
        // With no gender stored, the dialog starts at "male" instead of showing an empty choice.
        QTest::newRow("none stored") << u""_s << u"male"_s;
    }
    void assistantDialogStartsAtTheStoredValues() {
        QFETCH(QString, storedGender);
        QFETCH(QString, shownGender);
        TempDataDir dir;
        const auto shell = makeShell(dir.settingsFilePath());
        // Replaces the "female" that makeShell sets, so that each row controls the stored gender.
        shell->edit([&](ShellFields& f) { f.assistantGender = storedGender; });
        auto prompts = std::make_shared<ScriptedPrompts>();
        waitForTask(editAssistantName(shell.get(), prompts));
        QCOMPARE(prompts->assistantShown.size(), 1);
        QCOMPARE(prompts->assistantShown.first().name, u"Анна"_s);
        QCOMPARE(prompts->assistantShown.first().gender, shownGender);
    }

    void assistantNameIsStoredOnlyWhenNotBlank_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("storedGender");
        QTest::newRow("new name and gender") << u" Марк "_s << u"male"_s << u"Марк"_s << u"male"_s;
        // A blank name discards the whole answer: the typed "male" is dropped too, and the shell
        // keeps "Анна" with "female".
        QTest::newRow("blank name") << u"   "_s << u"male"_s << u"Анна"_s << u"female"_s;
    }
    void assistantNameIsStoredOnlyWhenNotBlank() {
        QFETCH(QString, typed);
        QFETCH(QString, gender);
        QFETCH(QString, name);
        QFETCH(QString, storedGender);
        TempDataDir dir;
        const auto shell = makeShell(dir.settingsFilePath());
        auto prompts = std::make_shared<ScriptedPrompts>();
        prompts->assistantAnswer = AssistantDraft{typed, gender};
        QSignalSpy redraws(shell.get(), &MiravaShellState::changed);

        waitForTask(editAssistantName(shell.get(), prompts));

        QCOMPARE(shell->fields().assistantName, name);
        QCOMPARE(shell->fields().assistantGender, storedGender);
        const bool saved = !typed.trimmed().isEmpty();
        // Name and gender must arrive in one change, giving a single signal; a refused answer
        // gives none.
        QCOMPARE(redraws.size(), saved ? 1 : 0);
        // After a refused answer the key must be missing altogether, because makeShell puts its
        // starting values in memory and not in the file.
        QCOMPARE(textOnDisk(dir.settingsFilePath(), "mirava_assistant_name"),
                 saved ? std::optional<QString>(name) : std::nullopt);
        QCOMPARE(textOnDisk(dir.settingsFilePath(), "mirava_assistant_gender"),
                 saved ? std::optional<QString>(storedGender) : std::nullopt);
    }

    void shareBeforeAnyForecastDoesNothing() {
        TempDataDir dir;
        const auto shell = makeShell(dir.settingsFilePath());
        auto sheet = std::make_shared<RecordingShareSheet>();
        // A fresh shell has no forecast, so the action must finish without calling the sheet at
        // all.
        waitForTask(share(shell.get(), sheet));
        QCOMPARE(sheet->shared, QStringList());
    }

    void shareHandsOverTheDaysText() {
        TempDataDir dir;
        const auto shell = makeShell(dir.settingsFilePath());
        shell->edit([](ShellFields& f) { f.forecast = sampleForecast(); });
        auto sheet = std::make_shared<RecordingShareSheet>();

        waitForTask(share(shell.get(), sheet));

        // Fixes the exact layout: symbol and sign title on the first line, then the overview, the
        // card with its meaning, and the closing name, with blank lines between the blocks.
        QCOMPARE(sheet->shared,
                 QStringList{u"♓ Рыбы — сегодня\n\nДень для тихих решений.\n\nКарта дня: Звезда\n"
                             u"Надежда и ясный ориентир.\n\nMirava"_s});
    }

    void failingShareIsNotReported() {
        TempDataDir dir;
        const auto shell = makeShell(dir.settingsFilePath());
        shell->edit([](ShellFields& f) { f.forecast = sampleForecast(); });
        auto sheet = std::make_shared<RecordingShareSheet>();
        sheet->fails = true;
        // The sheet throws, yet the wait must end normally: share() keeps the failure to itself.
        // The recorded text below shows that the sheet was really reached.
        waitForTask(share(shell.get(), sheet));
        QCOMPARE(sheet->shared.size(), 1);
    }

    // Started from the window, a user's edit whose save fails tells the user
    // in a short message instead of failing unseen.
    void failedSaveOfAnEditIsTold_data() { addEditRows(); }
    void failedSaveOfAnEditIsTold() {
        QFETCH(Edit, edit);
        TempDataDir dir;
        // The settings path below treats this regular file as a folder. No file can be created
        // under it, so each save fails without relying on permissions.
        QFile blocker(dir.filePath(u"blocker"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const auto shell = makeShell(dir.filePath(u"blocker/settings.json"_s));
        QSignalSpy notices(shell.get(), &MiravaShellState::noticeRequested);
        auto prompts = std::make_shared<ScriptedPrompts>();
        prompts->profileAnswer = ProfileDraft{u"Вера"_s, u"+7 900 111-22-33"_s};
        prompts->signAnswer = u"aries"_s;
        prompts->journalAnswer = u"Запись"_s;
        prompts->assistantAnswer = AssistantDraft{u"Марк"_s, u"male"_s};
        // run() starts the edit, and the wrapper takes over its task. The write error must end
        // there as a notice, since an escaping exception would come out of waitForTask.
        waitForTask(reportingSaveFailure(shell.get(), run(edit, shell.get(), prompts)));
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().first().toString(), saveFailedNotice());
    }

    void failedSaveOfAModuleSwitchIsTold() {
        TempDataDir dir;
        QFile blocker(dir.filePath(u"blocker"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const auto shell = makeShell(dir.filePath(u"blocker/settings.json"_s));
        QSignalSpy notices(shell.get(), &MiravaShellState::noticeRequested);
        // No wrapper is used here: setModuleEnabled() reports a failed save by itself.
        waitForTask(shell->setModuleEnabled(u"cycle"_s, false));
        // The switch stays off in memory although it could not be saved.
        QVERIFY(!shell->fields().enabledModules.contains(u"cycle"_s));
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().first().toString(), saveFailedNotice());
    }

    // A save that succeeds says nothing.
    void savedEditIsNotTold() {
        TempDataDir dir;
        const auto shell = makeShell(dir.settingsFilePath());
        QSignalSpy notices(shell.get(), &MiravaShellState::noticeRequested);
        auto prompts = std::make_shared<ScriptedPrompts>();
        prompts->journalAnswer = u"Запись"_s;
        waitForTask(reportingSaveFailure(shell.get(), editJournal(shell.get(), prompts)));
        // The saved value is checked first, so the absence of a notice cannot come from an edit
        // that never ran.
        QCOMPARE(textOnDisk(dir.settingsFilePath(), "mirava_journal_entry"), u"Запись"_s);
        QCOMPARE(notices.size(), 0);
    }

    // A write that fails leaves the new value in the shell and is reported.
    void failedWriteKeepsTheEditAndThrows() {
        TempDataDir dir;
        QFile blocker(dir.filePath(u"blocker"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const auto shell = makeShell(dir.filePath(u"blocker/settings.json"_s));
        auto prompts = std::make_shared<ScriptedPrompts>();
        prompts->journalAnswer = u"Запись"_s;
        // Without the reporting wrapper, the action passes the write error on to whoever awaits
        // its task.
        QVERIFY_THROWS_EXCEPTION(SettingsWriteError,
                                 waitForTask(editJournal(shell.get(), prompts)));
        QCOMPARE(shell->fields().journalEntry, u"Запись"_s);
    }
};

// Starts a core application without a GUI. Its event loop is enough for the tasks here, since the
// prompts and the share sheet are test doubles that open no windows.
QTEST_GUILESS_MAIN(TestProfileActions)
#include "tst_profile_actions.moc"
