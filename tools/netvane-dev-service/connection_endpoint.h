#pragma once

#include "http_message.h"

#include <QHash>
#include <QString>
#include <nlohmann/json_fwd.hpp>

namespace mirava {

// The connection endpoints: the access record of a client found by phone,
// the AmneziaWG configuration text of one of its configurations, and the
// access refresh, after which that configuration is issued anew (new keys).
class ConnectionEndpoint {
public:
    HttpResponse client(const HttpRequest& request) const;
    HttpResponse config(const HttpRequest& request, const QString& configId) const;
    HttpResponse refresh(const HttpRequest& request);

private:
    QString configText(const nlohmann::ordered_json& config, const QString& phone) const;

    QHash<qint64, int> m_generations; // configuration id → times issued anew
};

} // namespace mirava
