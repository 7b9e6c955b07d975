/*
 * Turns the onboarding answers into stored settings and shell values, then has the forecast loaded
 * for the derived sign. All values are prepared before the first wait, and the guarded shell
 * pointer is checked again after the waits that come before its use. A failed settings write is
 * held back until the shell has been updated and the forecast load has ended, and only then
 * reaches the caller.
 */
#include "shell/onboarding_actions.h"

#include "platform/settings_store.h"
#include "shell/mirava_shell_state.h"
#include "shell/shell_settings_keys.h"
#include "zodiac/zodiac_for.h"

#include <exception>

namespace mirava {

QString birthdayKey(QDate birthday) {
    return QStringLiteral("%1-%2-%3")
        .arg(birthday.year(), 4, 10, QLatin1Char('0'))
        .arg(birthday.month(), 2, 10, QLatin1Char('0'))
        .arg(birthday.day(), 2, 10, QLatin1Char('0'));
}

QCoro::Task<> completeOnboarding(QPointer<MiravaShellState> shell, OnboardingAnswers answers) {
    if (!shell)
        co_return;
    const QString name = answers.name.trimmed();
    const QString assistantName = answers.assistantName.trimmed();
    const QString assistantGender = answers.assistantGender;
    const QString phone = answers.phone.trimmed();
    const QString birthday = birthdayKey(answers.birthday);
    const QString sign = zodiacFor(answers.birthday.month(), answers.birthday.day());

    const std::shared_ptr<SettingsStore> store = co_await shell->settings();
    if (!shell)
        co_return;
    // C++ does not allow co_await inside a catch handler, so the error is kept here and rethrown
    // after the forecast load.
    std::exception_ptr failure;
    try {
        co_await store->setText(shell_keys::name, name);
        co_await store->setText(shell_keys::assistantName, assistantName);
        co_await store->setText(shell_keys::assistantGender, assistantGender);
        co_await store->setText(shell_keys::phone, phone);
        // The first failed write skips the rest: if this one fails, the sign is not written
        // either, although the shell still takes both.
        co_await store->setText(shell_keys::birthday, birthday);
        co_await store->setText(shell_keys::sign, sign);
    } catch (const SettingsWriteError&) {
        failure = std::current_exception();
    }
    if (!shell)
        co_return;
    // The Today screen shows its placeholder until the new sign's forecast
    // arrives, never the previous sign's.
    shell->edit([&](ShellFields& fields) {
        fields.userName = name;
        fields.assistantName = assistantName;
        fields.assistantGender = assistantGender;
        fields.phone = phone;
        fields.birthday = birthday;
        fields.sign = sign;
        fields.forecast.reset();
    });
    // Must follow the edit, since the call passes no sign and the shell has to hold the new one by
    // now.
    co_await shell->loadForecast();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace mirava
