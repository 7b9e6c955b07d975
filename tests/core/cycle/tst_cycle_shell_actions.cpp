/*
 * Tests the actions that connect the cycle page to the shell, against a real settings store in a
 * temporary folder. saveCycle() writes the settings through the shell's store and puts them into
 * the shell's fields after the write has succeeded. openCycleFromAssistant() picks the section to
 * show by whether the cycle module is enabled. The helpers point a shell at a chosen file and turn
 * a write failure into a value that can be compared.
 */
#include "cycle/cycle_shell_actions.h"
#include "cycle/stored_cycle_settings.h"
#include "platform/settings_store.h"
#include "shell/mirava_shell_state.h"
#include "support/temp_data_dir.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace mirava;

namespace {

ShellDependencies dependenciesWithStoreAt(QString filePath) {
    ShellDependencies dependencies;
    // The path is captured by copy, since the shell calls this function after
    // dependenciesWithStoreAt() has returned.
    dependencies.openSettings = [filePath] { return SettingsStore::open(filePath); };
    return dependencies;
}

// The write failure a task ends with, or none. QCoro::waitFor does not return
// from a task that throws, so the failure is caught inside a coroutine.
QCoro::Task<std::optional<QString>> writeFailureOf(QCoro::Task<> task) {
    try {
        // A QCoro task can't be copied, so it is moved in. Exceptions other than
        // SettingsWriteError pass on uncaught.
        co_await std::move(task);
    } catch (const SettingsWriteError& error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}

} // namespace

class TestCycleShellActions : public QObject {
    Q_OBJECT
private slots:
    void saveStoresAndAdoptsTheSettings() {
        const TempDataDir dir;
        MiravaShellState shell(dependenciesWithStoreAt(dir.settingsFilePath()));
        QSignalSpy redraws(&shell, &MiravaShellState::changed);
        const CycleSettings settings(QDate(2026, 7, 15), 31, 4);

        QCoro::waitFor(saveCycle(&shell, settings));

        QCOMPARE(shell.fields().cycleSettings, settings);
        // The new settings arrive in one change, so the page is redrawn once.
        QCOMPARE(redraws.count(), 1);
        // The file is read directly rather than through the store, which shows that the values
        // reached the disk and under which keys.
        QFile file(dir.settingsFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(stored.value(u"mirava_cycle_start"_qs).toString(), u"2026-07-15"_qs);
        QCOMPARE(stored.value(u"mirava_cycle_length"_qs).toInt(), 31);
        QCOMPARE(stored.value(u"mirava_period_length"_qs).toInt(), 4);
    }

    void shellGoneDuringTheSaveIsLeftAlone() {
        const TempDataDir dir;
        auto* shell = new MiravaShellState(dependenciesWithStoreAt(dir.settingsFilePath()));
        QCoro::Task<> saving = saveCycle(shell, CycleSettings(QDate(2026, 7, 15)));
        // The save has begun by now and has to go on without its shell. The next line asks that it
        // ends without a write failure.
        delete shell;
        QCOMPARE(QCoro::waitFor(writeFailureOf(std::move(saving))), std::nullopt);
    }

    void failedWriteKeepsThePreviousSettings() {
        const TempDataDir dir;
        // The store's folder is a plain file, so nothing can be saved under it.
        QFile blocker(dir.filePath(u"blocker"_qs));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        MiravaShellState shell(dependenciesWithStoreAt(dir.filePath(u"blocker/settings.json"_qs)));

        const std::optional<QString> failure =
            QCoro::waitFor(writeFailureOf(saveCycle(&shell, CycleSettings(QDate(2026, 7, 15)))));
        QVERIFY(failure.has_value());
        // The fields are left as they were, here empty, because the write failed before the
        // settings were adopted.
        QVERIFY(!shell.fields().cycleSettings.has_value());
    }

    void openFromAssistantFollowsTheModule_data() {
        QTest::addColumn<bool>("cycleEnabled");
        QTest::addColumn<QString>("section");
        QTest::newRow("module on") << true << u"cycle"_qs;
        QTest::newRow("module off") << false << u"today"_qs;
    }
    void openFromAssistantFollowsTheModule() {
        QFETCH(bool, cycleEnabled);
        QFETCH(QString, section);
        const TempDataDir dir;
        MiravaShellState shell(dependenciesWithStoreAt(dir.settingsFilePath()));
        // Both branches set the module explicitly, so the rows don't depend on which modules a new
        // shell enables.
        shell.edit([cycleEnabled](ShellFields& fields) {
            if (cycleEnabled)
                fields.enabledModules.insert(u"cycle"_qs);
            else
                fields.enabledModules.remove(u"cycle"_qs);
        });
        openCycleFromAssistant(shell);
        QCOMPARE(shell.fields().section, section);
        // Opening the section does not create settings on the way.
        QVERIFY(!shell.fields().cycleSettings.has_value());
    }
};

QTEST_GUILESS_MAIN(TestCycleShellActions)
#include "tst_cycle_shell_actions.moc"
