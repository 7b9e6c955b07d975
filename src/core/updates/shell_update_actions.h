#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

namespace mirava {

class MiravaShellState;

// Shown for 4 seconds when the system could not open the download.
QString updateInstallRetryNotice();

// The shell's update check: asks the shell's update service once and, when a
// newer build is offered and the shell still exists, stores it in `update`
// and redraws. Every failure is swallowed; nothing is retried.
QCoro::Task<> checkShellForUpdate(QPointer<MiravaShellState> shell);

// The banner's button: does nothing without an update or while one is being
// handed over. Otherwise sets `installingUpdate`, lets the window draw the
// progress state, hands the download to the system and, when that fails and
// the shell still exists, says so; then clears `installingUpdate`. The update
// stays, so the user may press again.
QCoro::Task<> installShellUpdate(QPointer<MiravaShellState> shell);

} // namespace mirava
