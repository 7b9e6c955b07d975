#pragma once

#include "companion/mirava_chat_message.h"

#include <QList>
#include <QString>
#include <optional>

namespace mirava::companion_history {

// The encrypted store's key of the kept conversation.
inline constexpr char16_t storeKey[] = u"mirava_companion_messages_v1";
// Messages kept in the store and restored at start.
inline constexpr qsizetype keptMessages = 40;

// The stored text of a conversation: a JSON list of its last `keptMessages`
// messages, oldest first.
QString encode(const QList<MiravaChatMessage>& messages);

// The conversation in a stored text: elements that are not objects and
// messages with empty content are skipped, and the last `keptMessages` are
// kept. Nothing when the text is not a JSON list (it is then to be deleted).
std::optional<QList<MiravaChatMessage>> decode(const QString& text);

} // namespace mirava::companion_history
