#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace mirava::test {

// One request the reference service's connection endpoints received.
struct ConnectionRequest {
    QString endpoint; // "client", "config" or "refresh"
    QString path;
    QList<std::pair<QString, QString>> query;
    std::optional<QString> installationHeader;
    QByteArray body;

    std::optional<QString> queryValue(const QString& key) const;
};

// The connection requests logged in the service's data folder so far, in
// arrival order.
QList<ConnectionRequest> connectionRequests(const QString& serviceDataDir);

// Those of one endpoint.
QList<ConnectionRequest> connectionRequests(const QString& serviceDataDir, const QString& endpoint);

} // namespace mirava::test
