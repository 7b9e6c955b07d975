#include "platform/settings_store.h"
#include "shell/mirava_shell_state.h"
#include "shell/onboarding_actions.h"
#include "shell/onboarding_page_state.h"
#include "shell/shell_settings_keys.h"
#include "support/fake_clock.h"
#include "support/temp_data_dir.h"
#include "support/wait_for_task.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mirava;

namespace {

const QStringList profileKeys{
    shell_keys::name,  shell_keys::assistantName, shell_keys::assistantGender,
    shell_keys::phone, shell_keys::birthday,      shell_keys::sign};

// Looks at the store on every turn of the event loop and notes the order in
// which keys first appear. A write reaches the store's memory when it is
// issued, and the next can only be issued after a turn, so keys written one
// after another, each waited for, appear one per look.
class KeyAppearance : public QObject {
public:
    // Looks before every event the main thread handles: keys written with
    // an event between them (an awaited write) are seen apart, keys written
    // in one go are seen together, whatever the machine's speed. (A polling
    // timer could miss the gap between two writes on a busy machine.)
    KeyAppearance(std::shared_ptr<SettingsStore> store, QStringList keys)
        : m_store(std::move(store)), m_keys(std::move(keys)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        look();
        return QObject::eventFilter(watched, event);
    }

    void look() {
        QStringList fresh;
        for (const QString& key : m_keys) {
            if (m_store->contains(key) && !order.contains(key) && !fresh.contains(key))
                fresh.append(key);
        }
        if (fresh.size() > 1)
            together.append(fresh);
        order.append(fresh);
    }

    QStringList order;
    QStringList together; // keys that appeared in the same look

private:
    std::shared_ptr<SettingsStore> m_store;
    QStringList m_keys;
};

struct ForecastProbe {
    int calls = 0;
    QStringList keysStoredAtCall;
    bool forecastClearedAtCall = false;
    QString signAtCall;
};

std::unique_ptr<MiravaShellState> makeShell(const QString& settingsPath, ForecastProbe* probe) {
    ShellDependencies deps;
    deps.clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 7), QTime(9, 0)));
    deps.openSettings = [settingsPath] { return SettingsStore::open(settingsPath); };
    deps.collaborators.loadForecast = [probe](QPointer<MiravaShellState> s) -> QCoro::Task<> {
        ++probe->calls;
        const std::shared_ptr<SettingsStore> store = co_await s->settings();
        for (const QString& key : profileKeys) {
            if (store->contains(key))
                probe->keysStoredAtCall.append(key);
        }
        probe->forecastClearedAtCall = !s->fields().forecast.has_value();
        probe->signAtCall = s->fields().sign;
    };
    auto shell = std::make_unique<MiravaShellState>(std::move(deps));
    // Start-up has run and left a forecast of the default sign.
    shell->edit([](ShellFields& f) {
        f.loading = false;
        NetvaneDailyHoroscope libra;
        libra.sign = u"libra"_s;
        f.forecast = libra;
    });
    return shell;
}

OnboardingAnswers answers() {
    return {u"  Мира Соколова "_s, u" +7 900 123-45-67 "_s, QDate(1990, 3, 7), u"female"_s,
            u" Анна  "_s};
}

QCoro::Task<std::optional<QString>> writeFailureOf(QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (const SettingsWriteError& error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}

} // namespace

class TestOnboarding : public QObject {
    Q_OBJECT
private slots:
    void completeOnboardingWritesInOrderThenLoadsTheForecast() {
        TempDataDir dir;
        ForecastProbe probe;
        const auto shell = makeShell(dir.settingsFilePath(), &probe);
        const auto store = waitForTask(shell->settings());
        KeyAppearance appearance(store, profileKeys);
        QSignalSpy redraws(shell.get(), &MiravaShellState::changed);

        waitForTask(completeOnboarding(shell.get(), answers()));
        appearance.look();

        QCOMPARE(appearance.order, profileKeys);
        QCOMPARE(appearance.together, QStringList());
        QCOMPARE(probe.calls, 1);
        QCOMPARE(probe.keysStoredAtCall, profileKeys);
        QVERIFY(probe.forecastClearedAtCall);
        QCOMPARE(probe.signAtCall, u"pisces"_s);
        QVERIFY(redraws.size() >= 1);

        const ShellFields& f = shell->fields();
        QCOMPARE(f.userName, u"Мира Соколова"_s);
        QCOMPARE(f.assistantName, u"Анна"_s);
        QCOMPARE(f.assistantGender, u"female"_s);
        QCOMPARE(f.phone, u"+7 900 123-45-67"_s);
        QCOMPARE(f.birthday, u"1990-03-07"_s);
        QCOMPARE(f.sign, u"pisces"_s);
        QVERIFY(f.onboarded());

        // What reached the disk, read back by a fresh store.
        const QString path = dir.settingsFilePath();
        const QByteArray file = [&] {
            QFile settingsFile(path);
            return settingsFile.open(QIODevice::ReadOnly) ? settingsFile.readAll() : QByteArray();
        }();
        TempDataDir other;
        other.writeSettingsFile(file);
        const auto reread = other.openSettings();
        QCOMPARE(reread->text(shell_keys::name), u"Мира Соколова"_s);
        QCOMPARE(reread->text(shell_keys::assistantName), u"Анна"_s);
        QCOMPARE(reread->text(shell_keys::assistantGender), u"female"_s);
        QCOMPARE(reread->text(shell_keys::phone), u"+7 900 123-45-67"_s);
        QCOMPARE(reread->text(shell_keys::birthday), u"1990-03-07"_s);
        QCOMPARE(reread->text(shell_keys::sign), u"pisces"_s);
    }

    void birthdayKeyIsZeroPadded_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("key");
        QTest::newRow("7 March 1990") << QDate(1990, 3, 7) << u"1990-03-07"_s;
        QTest::newRow("31 December 2001") << QDate(2001, 12, 31) << u"2001-12-31"_s;
        QTest::newRow("1 January 1920") << QDate(1920, 1, 1) << u"1920-01-01"_s;
    }
    void birthdayKeyIsZeroPadded() {
        QFETCH(QDate, date);
        QFETCH(QString, key);
        QCOMPARE(birthdayKey(date), key);
    }

    void failedWriteStillLeavesTheShellOnboardedAndReports() {
        TempDataDir dir;
        QFile blocker(dir.filePath(u"blocker"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ForecastProbe probe;
        const auto shell = makeShell(dir.filePath(u"blocker/settings.json"_s), &probe);

        const std::optional<QString> failure =
            waitForTask(writeFailureOf(completeOnboarding(shell.get(), answers())));

        QVERIFY(failure.has_value());
        QCOMPARE(shell->fields().sign, u"pisces"_s);
        QVERIFY(shell->fields().onboarded());
        QCOMPARE(probe.calls, 1);
    }

    void shellGoneWhileWritingChangesNothingMore() {
        TempDataDir dir;
        ForecastProbe probe;
        auto shell = makeShell(dir.settingsFilePath(), &probe);
        const auto store = waitForTask(shell->settings());
        QCoro::Task<> task = completeOnboarding(shell.get(), answers());
        shell.reset();
        waitForTask(std::move(task));
        QCOMPARE(probe.calls, 0);
    }

    void saveRefusesIncompleteInput_data() {
        using Answer = OnboardingPageState::Answer;
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("withBirthday");
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QString>("assistant");
        QTest::addColumn<int>("missing");
        QTest::newRow("name of spaces")
            << u"   "_s << u"+7 900"_s << true << u"male"_s << u"Марк"_s << int(Answer::Name);
        QTest::newRow("no phone") << u"Мира"_s << u" "_s << true << u"male"_s << u"Марк"_s
                                  << int(Answer::Phone);
        QTest::newRow("no birthday")
            << u"Мира"_s << u"+7 900"_s << false << u"male"_s << u"Марк"_s << int(Answer::Birthday);
        QTest::newRow("no gender") << u"Мира"_s << u"+7 900"_s << true << QString() << u"Марк"_s
                                   << int(Answer::AssistantGender);
        QTest::newRow("blank assistant") << u"Мира"_s << u"+7 900"_s << true << u"female"_s
                                         << u"\t "_s << int(Answer::AssistantName);
    }
    void saveRefusesIncompleteInput() {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(bool, withBirthday);
        QFETCH(QString, gender);
        QFETCH(QString, assistant);
        int handedOver = 0;
        OnboardingPageState state([&handedOver](OnboardingAnswers) -> QCoro::Task<> {
            ++handedOver;
            co_return;
        });
        state.setNameInput(name);
        state.setPhoneInput(phone);
        if (withBirthday)
            state.setBirthday(QDate(1990, 3, 7));
        if (!gender.isEmpty())
            state.setAssistantGender(gender);
        state.setAssistantNameInput(assistant);
        QSignalSpy messages(&state, &OnboardingPageState::messageRequested);
        QFETCH(int, missing);
        QCOMPARE(state.missingAnswers(),
                 QList<OnboardingPageState::Answer>{OnboardingPageState::Answer(missing)});

        waitForTask(state.save());

        QCOMPARE(handedOver, 0);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().first().toString(),
                 u"Заполните данные и выберите имя ассистента"_s);
        QVERIFY(!state.saving());
        QCOMPARE(state.nameInput(), name);
        QCOMPARE(state.assistantNameInput(), assistant);
    }

    void saveHandsOverTheTextsAsTyped() {
        std::optional<OnboardingAnswers> given;
        bool savingDuringHandOver = false;
        OnboardingPageState* statePtr = nullptr;
        OnboardingPageState state(
            [&given, &savingDuringHandOver, &statePtr](OnboardingAnswers a) -> QCoro::Task<> {
                given = a;
                savingDuringHandOver = statePtr->saving();
                co_return;
            });
        statePtr = &state;
        state.setNameInput(u" Мира "_s);
        state.setPhoneInput(u"+7 900 "_s);
        state.setBirthday(QDate(1990, 3, 7));
        state.setAssistantGender(u"male"_s);
        state.setAssistantNameInput(u"Марк "_s);

        waitForTask(state.save());

        QVERIFY(given);
        QCOMPARE(given->name, u" Мира "_s);
        QCOMPARE(given->phone, u"+7 900 "_s);
        QCOMPARE(given->birthday, QDate(1990, 3, 7));
        QCOMPARE(given->assistantGender, u"male"_s);
        QCOMPARE(given->assistantName, u"Марк "_s);
        QVERIFY(savingDuringHandOver);
        QVERIFY(!state.saving());
    }

    void birthdayTextAndHint() {
        OnboardingPageState state([](OnboardingAnswers) -> QCoro::Task<> { co_return; });
        QCOMPARE(state.birthdayText(), u"Не выбрана"_s);
        QCOMPARE(state.assistantNameHint(), u"Например, Марк"_s);
        state.setBirthday(QDate(1990, 3, 7));
        QCOMPARE(state.birthdayText(), u"07.03.1990"_s);
        state.setAssistantGender(u"female"_s);
        QCOMPARE(state.assistantNameHint(), u"Например, Анна"_s);
        state.setAssistantGender(u"male"_s);
        QCOMPARE(state.assistantNameHint(), u"Например, Марк"_s);
    }
};

QTEST_GUILESS_MAIN(TestOnboarding)
#include "tst_onboarding.moc"
