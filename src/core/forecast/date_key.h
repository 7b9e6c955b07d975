#pragma once

#include <QDate>
#include <QString>

namespace mirava {

// A calendar date written YYYY-MM-DD, zero-padded: the day part of the
// forecast's cache keys, its request and its hashes.
QString dateKey(QDate date);

} // namespace mirava
