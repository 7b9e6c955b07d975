#pragma once

#include <QList>
#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace mirava {

// One connection configuration the service issued to the user.
struct NetvaneClientConfig {
    qint64 id = 0;
    QString deviceName = QStringLiteral("Netvane");
    QString productType;
    QString serverCode;
    QString status;
    bool hasConfig = false;
    bool recommended = false;
    bool routerCandidate = false;
};

// The user's access record: her configurations and the one the service
// recommends.
struct NetvaneClientLookup {
    std::optional<qint64> recommendedConfigId;
    QList<NetvaneClientConfig> configs;

    // Reads the service's answer object. A member of the wrong type (a
    // recommended id that is not a number, "configs" that is not a list, a
    // configuration without a numeric "id") fails the whole record with a
    // FormatError; configuration entries that are not objects are skipped.
    static NetvaneClientLookup fromJson(const nlohmann::ordered_json& answer);
};

// Not a router candidate, carrying a configuration, and not blocked,
// disabled, expired or revoked (in any case).
bool isUsable(const NetvaneClientConfig& config);

// Usable and recommended, by its own flag or by the record's recommended id.
bool isPreferred(const NetvaneClientConfig& config, const NetvaneClientLookup& lookup);

// Product type and device name name a Windows computer ("windows", "pc",
// "пк" in any case).
bool isForWindows(const NetvaneClientConfig& config);

} // namespace mirava
