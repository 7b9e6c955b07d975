/*
 * Runs the user's personal edits and shares the day's forecast. The edits follow one path: ask
 * with the current value, open the settings, write, update the shell through edit, and rethrow a
 * write error last. The shell pointer is checked again after a wait before the shell is used. If
 * the shell has gone by the time the writes end, the edit stops there and a kept write error is
 * not rethrown.
 */
#include "shell/profile_actions.h"

#include "platform/prompts.h"
#include "platform/settings_store.h"
#include "platform/share_sheet.h"
#include "shell/mirava_shell_state.h"
#include "shell/shell_settings_keys.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace mirava {

QCoro::Task<> editProfile(QPointer<MiravaShellState> shell, std::shared_ptr<Prompts> prompts,
                          bool requirePhone) {
    if (!shell)
        co_return;
    const ProfileDraft current{shell->fields().userName, shell->fields().phone};
    const std::optional<ProfileDraft> answer = co_await prompts->editProfile(current, requirePhone);
    // An empty answer means the dialog gave no values, so the edit ends before the settings are
    // opened.
    if (!shell || !answer)
        co_return;
    const QString name = answer->name.trimmed();
    const QString phone = answer->phone.trimmed();

    const std::shared_ptr<SettingsStore> store = co_await shell->settings();
    if (!shell)
        co_return;
    // Kept for later, because the shell must take the new values before the error leaves this
    // coroutine.
    std::exception_ptr failure;
    try {
        co_await store->setText(shell_keys::name, name);
        // Skipped when the name write fails, yet the shell takes both values below.
        co_await store->setText(shell_keys::phone, phone);
    } catch (const SettingsWriteError&) {
        failure = std::current_exception();
    }
    if (!shell)
        co_return;
    // An access lookup still running asked with the old phone.
    shell->clearPendingAccess();
    shell->edit([&](ShellFields& fields) {
        fields.userName = name;
        fields.phone = phone;
    });
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> chooseSign(QPointer<MiravaShellState> shell, std::shared_ptr<Prompts> prompts) {
    if (!shell)
        co_return;
    const std::optional<QString> chosen = co_await prompts->chooseSign(shell->fields().sign);
    if (!shell || !chosen)
        co_return;
    // The id is stored exactly as the prompt returned it, without trimming.
    const QString sign = *chosen;

    const std::shared_ptr<SettingsStore> store = co_await shell->settings();
    if (!shell)
        co_return;
    std::exception_ptr failure;
    try {
        co_await store->setText(shell_keys::sign, sign);
    } catch (const SettingsWriteError&) {
        failure = std::current_exception();
    }
    if (!shell)
        co_return;
    // The sign is set before the load, which receives no sign of its own. The forecast field is
    // not reset here, so the previous forecast is still in the fields when the load starts.
    shell->edit([&sign](ShellFields& fields) { fields.sign = sign; });
    co_await shell->loadForecast();
    // Comes after the load, so a failed write does not keep the new sign's forecast from being
    // fetched.
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> editJournal(QPointer<MiravaShellState> shell, std::shared_ptr<Prompts> prompts) {
    if (!shell)
        co_return;
    const std::optional<QString> typed =
        co_await prompts->editJournal(shell->fields().journalEntry);
    if (!shell || !typed)
        co_return;
    // A text of blanks only becomes empty and is stored as such, which clears the entry.
    const QString entry = typed->trimmed();

    const std::shared_ptr<SettingsStore> store = co_await shell->settings();
    if (!shell)
        co_return;
    std::exception_ptr failure;
    try {
        co_await store->setText(shell_keys::journalEntry, entry);
    } catch (const SettingsWriteError&) {
        failure = std::current_exception();
    }
    if (!shell)
        co_return;
    shell->edit([&entry](ShellFields& fields) { fields.journalEntry = entry; });
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> editAssistantName(QPointer<MiravaShellState> shell,
                                std::shared_ptr<Prompts> prompts) {
    if (!shell)
        co_return;
    const QString storedGender = shell->fields().assistantGender;
    // Any stored value other than female, the empty one included, opens the dialog with male.
    const AssistantDraft current{shell->fields().assistantName,
                                 storedGender == u"female" ? storedGender : u"male"_s};
    const std::optional<AssistantDraft> answer = co_await prompts->editAssistantName(current);
    if (!shell || !answer)
        co_return;
    const QString name = answer->name.trimmed();
    const QString gender = answer->gender;
    // A blank name also drops a gender changed in the same dialog, since neither value is written
    // or shown.
    if (name.isEmpty())
        co_return;

    const std::shared_ptr<SettingsStore> store = co_await shell->settings();
    if (!shell)
        co_return;
    std::exception_ptr failure;
    try {
        co_await store->setText(shell_keys::assistantName, name);
        // Runs only if the name was written, so a failure here leaves the new name stored beside
        // the previous gender.
        co_await store->setText(shell_keys::assistantGender, gender);
    } catch (const SettingsWriteError&) {
        failure = std::current_exception();
    }
    if (!shell)
        co_return;
    shell->edit([&](ShellFields& fields) {
        fields.assistantName = name;
        fields.assistantGender = gender;
    });
    if (failure)
        std::rethrow_exception(failure);
}

QString forecastShareText(const NetvaneDailyHoroscope& forecast) {
    // The parts are the symbol and sign title on the first line, the overview, the card title with
    // its meaning on the next line, and the closing name, with a blank line between the blocks.
    return forecast.symbol + u' ' + forecast.signTitle + u" — сегодня\n\n"_s + forecast.overview +
           u"\n\nКарта дня: "_s + forecast.tarotTitle + u'\n' + forecast.tarotMeaning +
           u"\n\nMirava"_s;
}

QCoro::Task<> share(QPointer<MiravaShellState> shell, std::shared_ptr<ShareSheet> shareSheet) {
    if (!shell || !shell->fields().forecast)
        co_return;
    // The text is built before the wait, so the shell is not needed while the share is under way.
    const QString text = forecastShareText(*shell->fields().forecast);
    try {
        co_await shareSheet->shareText(text);
    } catch (...) {
        // A share that did not happen is not reported.
    }
}

} // namespace mirava
