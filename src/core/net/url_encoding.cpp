/*
 * Percent-encodes each key and value before joining them, so only the separators added here stay
 * bare: "a b" with "c&d" gives a%20b=c%26d.
 */
#include "net/url_encoding.h"

#include <QUrl>

namespace mirava {

QString pathSegment(const QString& segment) {
    return QString::fromLatin1(QUrl::toPercentEncoding(segment));
}

QString queryString(const QList<std::pair<QString, QString>>& items) {
    QString query;
    for (const auto& [key, value] : items) {
        if (!query.isEmpty()) {
            query += u'&';
        }
        query += pathSegment(key) + u'=' + pathSegment(value);
    }
    return query;
}

} // namespace mirava
