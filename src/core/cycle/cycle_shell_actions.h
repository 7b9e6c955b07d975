#pragma once

#include "cycle/cycle_settings.h"

#include <QCoro/QCoroTask>
#include <QPointer>

namespace mirava {

class MiravaShellState;

// The shell's `saveCycle`: writes the three cycle keys in order, each write
// completing before the next, then, if the shell still exists, adopts the
// settings and redraws. A failed write throws SettingsWriteError and the shell
// keeps its previous settings.
QCoro::Task<> saveCycle(QPointer<MiravaShellState> shell, CycleSettings settings);

// The shell's `openCycleFromAssistant`: selects the "cycle" section when that
// module is enabled; otherwise does nothing. Never opens the setup sheet.
void openCycleFromAssistant(MiravaShellState& shell);

} // namespace mirava
