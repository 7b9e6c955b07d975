/*
 * Searches query parameters and headers in arrival order: the first of several equal names wins,
 * and a missing name gives nullopt, unlike an empty value.
 */
#include "http_message.h"

namespace mirava {

std::optional<QString> HttpRequest::queryValue(const QString& key) const {
    for (const auto& [name, value] : query) {
        if (name == key)
            return value;
    }
    return std::nullopt;
}

std::optional<QByteArray> HttpRequest::header(const QByteArray& lowerCaseName) const {
    for (const auto& [name, value] : headers) {
        if (name == lowerCaseName)
            return value;
    }
    return std::nullopt;
}

} // namespace mirava
