/*
 * Turns the service's log, one JSON object per line, into ConnectionRequest values. The file is
 * read afresh on each call, so a later call also sees requests logged since. The overload with an
 * endpoint filters the full list and keeps its order.
 */
#include "support/connection_log.h"

#include <QFile>
#include <nlohmann/json.hpp>

namespace mirava::test {
namespace {

QString text(const nlohmann::json& value) {
    return QString::fromStdString(value.get<std::string>());
}

} // namespace

std::optional<QString> ConnectionRequest::queryValue(const QString& key) const {
    // The first match wins: for a=1 and a=2, the key "a" gives "1". A key with an empty value
    // still gives a value, not nullopt.
    for (const auto& [name, value] : query) {
        if (name == key)
            return value;
    }
    return std::nullopt;
}

QList<ConnectionRequest> connectionRequests(const QString& serviceDataDir) {
    QList<ConnectionRequest> requests;
    QFile log(serviceDataDir + QStringLiteral("/connection.jsonl"));
    // A log that can't be opened, such as one not yet created, counts as no requests.
    if (!log.open(QIODevice::ReadOnly))
        return requests;
    while (!log.atEnd()) {
        const QByteArray line = log.readLine().trimmed();
        if (line.isEmpty())
            continue;
        // A line that isn't valid JSON makes parse() throw.
        const nlohmann::json entry = nlohmann::json::parse(line.toStdString());
        ConnectionRequest request;
        request.endpoint = text(entry["endpoint"]);
        request.path = text(entry["path"]);
        for (const auto& pair : entry["query"])
            request.query.append({text(pair[0]), text(pair[1])});
        if (entry.contains("installation_header"))
            request.installationHeader = text(entry["installation_header"]);
        request.body = QByteArray::fromStdString(entry["body"].get<std::string>());
        requests.append(request);
    }
    return requests;
}

QList<ConnectionRequest> connectionRequests(const QString& serviceDataDir,
                                            const QString& endpoint) {
    QList<ConnectionRequest> matching;
    for (const ConnectionRequest& request : connectionRequests(serviceDataDir)) {
        if (request.endpoint == endpoint)
            matching.append(request);
    }
    return matching;
}

} // namespace mirava::test
