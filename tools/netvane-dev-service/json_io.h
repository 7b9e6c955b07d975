#pragma once

#include "http_message.h"

#include <QString>
#include <nlohmann/json_fwd.hpp>

namespace mirava {

// A JSON answer with the given status.
HttpResponse jsonResponse(int status, const nlohmann::ordered_json& body);

// The request body as a JSON object; throws BadRequest when it is not one.
nlohmann::ordered_json requestObject(const HttpRequest& request);

// A client error found while handling a request; the dispatcher answers it
// with its status and {"detail": message}.
struct BadRequest {
    int status;
    QString detail;
};

inline std::string utf8(const QString& text) {
    return text.toStdString();
}
inline QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace mirava
