#pragma once

#include <QCoro/QCoroTask>
#include <QDate>
#include <QPointer>
#include <QString>

namespace mirava {

class MiravaShellState;

// What the onboarding page hands over: the texts as typed, the picked birth
// date and the assistant's gender id.
struct OnboardingAnswers {
    QString name;
    QString phone;
    QDate birthday;
    QString assistantGender;
    QString assistantName;
};

// The stored form of a birth date: YYYY-MM-DD, zero-padded.
QString birthdayKey(QDate birthday);

// The shell's `completeOnboarding`: trims the texts, derives the sign from the
// birth date and writes "mirava_name", "mirava_assistant_name",
// "mirava_assistant_gender", "mirava_phone", "mirava_birthday" and
// "mirava_sign" in that order, each write completing before the next. Then
// the shell takes the values, drops the forecast of the previous sign and
// redraws (now onboarded), and the forecast of the new sign is loaded.
// A failed write (SettingsWriteError) still leaves the shell with the new
// values and a forecast being loaded, and is rethrown at the end: what was
// written before it stays written.
QCoro::Task<> completeOnboarding(QPointer<MiravaShellState> shell, OnboardingAnswers answers);

} // namespace mirava
