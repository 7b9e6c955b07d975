#pragma once

#include <QCoro/QCoroTask>

namespace mirava {

// Starts background work whose failure the caller does not care about
// (usage events, the update check, the status tick): the task runs to its
// end on its own and any exception it throws is dropped.
void runDetached(QCoro::Task<> task);

} // namespace mirava
