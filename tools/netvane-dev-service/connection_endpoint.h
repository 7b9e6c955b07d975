#pragma once

#include "http_message.h"

#include <QHash>
#include <QString>
#include <nlohmann/json_fwd.hpp>

namespace mirava {

// The connection endpoints: the access record of a client found by phone,
// the AmneziaWG configuration text of one of its configurations, and the
// access refresh, after which that configuration is issued anew (new keys).
// Every request that reaches it is appended, as one JSON line with its
// query, installation header and body, to "<data dir>/connection.jsonl".
class ConnectionEndpoint {
public:
    explicit ConnectionEndpoint(QString dataDir);

    HttpResponse client(const HttpRequest& request) const;
    HttpResponse config(const HttpRequest& request, const QString& configId) const;
    HttpResponse refresh(const HttpRequest& request);

private:
    void record(const char* endpoint, const HttpRequest& request) const;
    QString configText(const nlohmann::ordered_json& config, const QString& phone) const;

    QString m_logPath;
    QHash<qint64, int> m_generations; // configuration id → times issued anew
};

} // namespace mirava
