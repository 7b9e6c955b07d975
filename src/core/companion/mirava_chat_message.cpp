/*
 * Builds chat messages, converts them to and from JSON, and cuts a conversation to its newest
 * part. The same JSON form serves the stored history and the request to the chat service.
 */
#include "companion/mirava_chat_message.h"

#include "net/json_text.h"

#include <nlohmann/json.hpp>

namespace mirava {

MiravaChatMessage MiravaChatMessage::user(const QString& content) {
    return {QString::fromUtf16(userRole), content};
}

MiravaChatMessage MiravaChatMessage::assistant(const QString& content) {
    return {QString::fromUtf16(assistantRole), content};
}

nlohmann::ordered_json MiravaChatMessage::toJson() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["role"] = role.toStdString();
    object["content"] = content.toStdString();
    return object;
}

MiravaChatMessage MiravaChatMessage::fromJson(const nlohmann::ordered_json& object) {
    const bool assistant = jsonTextMember(object, "role") == QStringView(assistantRole);
    const QString content = jsonTextMember(object, "content").trimmed();
    // Going through the factories leaves only the two known roles, whatever the object held.
    return assistant ? MiravaChatMessage::assistant(content) : MiravaChatMessage::user(content);
}

QList<MiravaChatMessage> takeLast(const QList<MiravaChatMessage>& messages, qsizetype count) {
    if (messages.size() <= count)
        return messages;
    // With 45 messages and a count of 40, this starts at index 5 and drops the oldest five.
    return messages.mid(messages.size() - count);
}

} // namespace mirava
