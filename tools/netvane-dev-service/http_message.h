#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace mirava {

// One parsed HTTP request: the path and query already percent-decoded and
// checked to be UTF-8; header names lower-cased.
struct HttpRequest {
    QByteArray method;
    QString path;
    QList<std::pair<QString, QString>> query;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    std::optional<QString> queryValue(const QString& key) const;
    std::optional<QByteArray> header(const QByteArray& lowerCaseName) const;
};

// One HTTP response as written on the wire.
struct HttpResponse {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;
};

} // namespace mirava
