/*
 * Reads the service's JSON access record and holds the rules by which its configurations are
 * judged. fromJson builds each entry through configFromJson, and an exception from there leaves no
 * partial record. The three predicates work on the finished values: isPreferred includes isUsable,
 * while isForWindows looks at the entry's texts only.
 */
#include "connection/netvane_client_lookup.h"

#include "net/json_text.h"
#include "net/request_errors.h"

#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

// Only a JSON true counts: a missing member, null, 1 or the text "true" gives false.
bool isJsonTrue(const nlohmann::ordered_json& object, const char* key) {
    const auto member = object.find(key);
    return member != object.end() && member->is_boolean() && member->get<bool>();
}

NetvaneClientConfig configFromJson(const nlohmann::ordered_json& object) {
    const auto id = object.find("id");
    if (id == object.end() || !id->is_number())
        throw FormatError(u"Netvane configuration has no numeric id"_s);
    NetvaneClientConfig config;
    config.id = jsonTruncatedInteger(*id);
    config.deviceName = jsonTextMember(object, "device_name", u"Netvane"_s);
    config.productType = jsonTextMember(object, "product_type");
    config.serverCode = jsonTextMember(object, "server_code");
    config.status = jsonTextMember(object, "status");
    config.hasConfig = isJsonTrue(object, "has_config");
    config.recommended = isJsonTrue(object, "recommended");
    config.routerCandidate = isJsonTrue(object, "router_candidate");
    return config;
}

} // namespace

NetvaneClientLookup NetvaneClientLookup::fromJson(const nlohmann::ordered_json& answer) {
    if (!answer.is_object())
        throw FormatError(u"Netvane client record is not an object"_s);
    NetvaneClientLookup lookup;
    const auto recommended = answer.find("recommended_config_id");
    // A null is treated like a missing member and leaves the recommended id unset.
    if (recommended != answer.end() && !recommended->is_null()) {
        if (!recommended->is_number())
            throw FormatError(u"Netvane recommended_config_id is not a number"_s);
        lookup.recommendedConfigId = jsonTruncatedInteger(*recommended);
    }
    const auto configs = answer.find("configs");
    if (configs != answer.end() && !configs->is_null()) {
        if (!configs->is_array())
            throw FormatError(u"Netvane configs is not a list"_s);
        for (const auto& element : *configs) {
            if (element.is_object())
                lookup.configs.append(configFromJson(element));
        }
    }
    return lookup;
}

bool isUsable(const NetvaneClientConfig& config) {
    if (config.routerCandidate || !config.hasConfig)
        return false;
    // Only these four statuses rule a configuration out; an empty or unknown one leaves it usable.
    const QString status = config.status.toLower();
    return status != u"blocked" && status != u"disabled" && status != u"expired" &&
           status != u"revoked";
}

bool isPreferred(const NetvaneClientConfig& config, const NetvaneClientLookup& lookup) {
    // Without a recommended id in the record the optional is empty and equals no id, not even 0,
    // so only the entry's own flag counts.
    return isUsable(config) && (config.recommended || config.id == lookup.recommendedConfigId);
}

bool isForWindows(const NetvaneClientConfig& config) {
    // The space keeps a match from forming across the two fields, as a "p" followed by a "c"
    // would.
    const QString text = (config.productType + u' ' + config.deviceName).toLower();
    return text.contains(u"windows"_s) || text.contains(u"pc"_s) || text.contains(u"пк"_s);
}

} // namespace mirava
