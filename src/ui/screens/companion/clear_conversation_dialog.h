#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

namespace mirava {

// Asks over `host`'s window whether the conversation is to be deleted; true
// only for "Удалить". Closing the dialog any other way, or a host that is
// gone, answers false.
QCoro::Task<bool> confirmClearConversation(QPointer<QWidget> host);

} // namespace mirava
