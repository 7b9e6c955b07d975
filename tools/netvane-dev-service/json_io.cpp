#include "json_io.h"

#include <nlohmann/json.hpp>

namespace mirava {

HttpResponse jsonResponse(int status, const nlohmann::ordered_json& body) {
    return HttpResponse{status,
                        "application/json; charset=utf-8",
                        QByteArray::fromStdString(
                            body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)),
                        {}};
}

nlohmann::ordered_json requestObject(const HttpRequest& request) {
    nlohmann::ordered_json body =
        nlohmann::ordered_json::parse(request.body.cbegin(), request.body.cend(), nullptr, false);
    if (body.is_discarded())
        throw BadRequest{400, QStringLiteral("Request body is not valid JSON")};
    if (!body.is_object())
        throw BadRequest{400, QStringLiteral("Request body must be a JSON object")};
    return body;
}

} // namespace mirava
