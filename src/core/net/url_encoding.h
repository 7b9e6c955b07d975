#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace mirava {

// One path segment taken from data, percent-encoded so that it can't add
// segments, a query or a fragment: everything but A-Z a-z 0-9 - . _ ~ is
// escaped as UTF-8 bytes.
QString pathSegment(const QString& segment);

// "key=value&key=value" in the given order, keys and values encoded like
// path segments (so "+" and spaces survive every query decoder).
QString queryString(const QList<std::pair<QString, QString>>& items);

} // namespace mirava
