#pragma once

#include <QString>

namespace mirava::companion_notices {

// The short messages of the companion screen, shown for four seconds.
QString messageTooLong();
QString messageCopied();
// The encrypted store cannot be used: the conversation stays for this run only.
QString conversationNotKept();
// The stored conversation could not be decrypted and starts anew; its file
// was kept at `keptAt` (the message names the folder).
QString conversationUnreadable(const QString& keptAt);
// The credential store's key was missing and a new one was made while an
// encrypted conversation was stored; its file, if one was moved, is at
// `keptAt` (else empty).
QString conversationKeyReplaced(const QString& keptAt);
// Deleting the stored conversation failed; it may come back at the next start.
QString historyNotDeleted();

} // namespace mirava::companion_notices
