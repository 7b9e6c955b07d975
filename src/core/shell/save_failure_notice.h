#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

namespace mirava {

class MiravaShellState;

// The short message shown when a change could not be saved.
QString saveFailedNotice();

// Runs an action the user started. A settings write that fails in it is told
// to the user through the shell's notice instead of being dropped; the
// action's own handling (the change kept in memory) is unchanged.
QCoro::Task<> reportingSaveFailure(QPointer<MiravaShellState> shell, QCoro::Task<> action);

} // namespace mirava
