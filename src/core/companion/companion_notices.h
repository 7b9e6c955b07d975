#pragma once

#include <QString>

namespace mirava::companion_notices {

// The short messages of the companion screen, shown for four seconds.
QString messageTooLong();
QString messageCopied();
// The encrypted store cannot be used: the conversation stays for this run only.
QString conversationNotKept();
// Deleting the stored conversation failed; it may come back at the next start.
QString historyNotDeleted();

} // namespace mirava::companion_notices
