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

namespace {

// No request nests deeper than a few levels; copying and writing JSON recurse
// once per level, so a body of nothing but brackets would exhaust the stack.
constexpr int maxRequestNesting = 64;

struct NestedTooDeep {};

} // namespace

nlohmann::ordered_json requestObject(const HttpRequest& request) {
    const auto refuseDeepNesting = [](int depth, nlohmann::ordered_json::parse_event_t,
                                      nlohmann::ordered_json&) {
        if (depth > maxRequestNesting)
            throw NestedTooDeep{};
        return true;
    };
    nlohmann::ordered_json body;
    try {
        body = nlohmann::ordered_json::parse(request.body.cbegin(), request.body.cend(),
                                             refuseDeepNesting, false);
    } catch (const NestedTooDeep&) {
        throw BadRequest{400, QStringLiteral("Request body nests too deeply")};
    }
    if (body.is_discarded())
        throw BadRequest{400, QStringLiteral("Request body is not valid JSON")};
    if (!body.is_object())
        throw BadRequest{400, QStringLiteral("Request body must be a JSON object")};
    return body;
}

} // namespace mirava
