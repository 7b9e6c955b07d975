/*
 * Converts the companion conversation to and from its stored JSON text. Both directions apply the
 * same length limit, so an overlong stored list is shortened on reading too.
 */
#include "companion/companion_history.h"

#include "net/json_nesting.h"

#include <nlohmann/json.hpp>

namespace mirava::companion_history {

QString encode(const QList<MiravaChatMessage>& messages) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const MiravaChatMessage& message : takeLast(messages, keptMessages))
        list.push_back(message.toJson());
    return QString::fromStdString(
        list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

std::optional<QList<MiravaChatMessage>> decode(const QString& text) {
    const std::string utf8 = text.toStdString();
    if (!isJsonNestingWithinLimit(utf8))
        return std::nullopt;
    // With exceptions turned off, malformed text gives a discarded value, which is not an array
    // and so ends in the same empty result.
    const nlohmann::ordered_json list = nlohmann::ordered_json::parse(utf8, nullptr, false);
    if (!list.is_array())
        return std::nullopt;
    QList<MiravaChatMessage> messages;
    for (const nlohmann::ordered_json& element : list) {
        if (!element.is_object())
            continue;
        MiravaChatMessage message = MiravaChatMessage::fromJson(element);
        if (!message.content.isEmpty())
            messages.append(std::move(message));
    }
    // Cut after the filter: 45 stored elements with 3 skipped leave 42, and the last 40 are
    // returned.
    return takeLast(messages, keptMessages);
}

} // namespace mirava::companion_history
