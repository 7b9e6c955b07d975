#pragma once

#include "forecast/netvane_daily_horoscope.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <memory>

namespace mirava {

class MiravaShellState;
class Prompts;
class ShareSheet;

// The shell's personal edits. Each asks the user through `prompts` with
// copies of the shell's values and changes the shell only on an answer. The
// shell is guarded after every wait: once it is gone nothing changes and
// nothing starts. A failed settings write (SettingsWriteError) still leaves
// the shell with the new value and is rethrown at the end.

// Name and phone: on "Сохранить" stores both trimmed ("mirava_name", then
// "mirava_phone") and redraws. Either may be empty, which brings back the
// onboarding page. A running access lookup is forgotten, so the next one
// asks with the new phone.
QCoro::Task<> editProfile(QPointer<MiravaShellState> shell, std::shared_ptr<Prompts> prompts,
                          bool requirePhone = false);

// The sign: stores the chosen id under "mirava_sign", then loads that sign's
// forecast. Choosing the same sign again loads it again.
QCoro::Task<> chooseSign(QPointer<MiravaShellState> shell, std::shared_ptr<Prompts> prompts);

// The one journal text, stored trimmed under "mirava_journal_entry".
QCoro::Task<> editJournal(QPointer<MiravaShellState> shell, std::shared_ptr<Prompts> prompts);

// The assistant's name and gender: the dialog starts at the current name and
// gender ("male" when none is stored). A blank name changes nothing;
// otherwise "mirava_assistant_name" and "mirava_assistant_gender" are stored
// and the shell redraws.
QCoro::Task<> editAssistantName(QPointer<MiravaShellState> shell, std::shared_ptr<Prompts> prompts);

// The day's forecast as the text handed to the share facility.
QString forecastShareText(const NetvaneDailyHoroscope& forecast);

// Hands today's forecast to the share facility and waits for it; does
// nothing before the first forecast has arrived. The facility's failures are
// not the user's concern and are dropped.
QCoro::Task<> share(QPointer<MiravaShellState> shell, std::shared_ptr<ShareSheet> shareSheet);

} // namespace mirava
