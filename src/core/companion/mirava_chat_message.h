#pragma once

#include <QList>
#include <QString>
#include <nlohmann/json_fwd.hpp>

namespace mirava {

// One message of the companion conversation.
struct MiravaChatMessage {
    static constexpr char16_t userRole[] = u"user";
    static constexpr char16_t assistantRole[] = u"assistant";

    QString role;    // "user" or "assistant"
    QString content; // never empty in a kept conversation

    static MiravaChatMessage user(const QString& content);
    static MiravaChatMessage assistant(const QString& content);

    bool isAssistant() const { return role == QStringView(assistantRole); }

    // {"role": …, "content": …}, in that order.
    nlohmann::ordered_json toJson() const;
    // "assistant" only when the role's text form says so, "user" otherwise;
    // the content's text form trimmed, empty when missing or null.
    static MiravaChatMessage fromJson(const nlohmann::ordered_json& object);

    bool operator==(const MiravaChatMessage&) const = default;
};

// The last `count` messages in their order; all of them when there are no more.
QList<MiravaChatMessage> takeLast(const QList<MiravaChatMessage>& messages, qsizetype count);

} // namespace mirava
