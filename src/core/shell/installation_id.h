#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <memory>

namespace mirava {

class Clock;
class SettingsStore;

// Exclusive upper bound of the random part of an installation ID.
inline constexpr quint32 installationIdRandomBound = 0x7FFFFFFF;

// The installation ID for a creation moment and a random number: microseconds
// since the Unix epoch and the number, each in lower-case hexadecimal without
// leading zeros, joined by "-".
QString formatInstallationId(const QDateTime& createdAt, quint32 random);

// The stored installation ID; when none or an empty one is stored, a new one
// is created from the clock and the system's secure random source, stored and
// waited for. A failed write propagates.
QCoro::Task<QString> ensureInstallationId(std::shared_ptr<SettingsStore> store,
                                          std::shared_ptr<const Clock> clock);

} // namespace mirava
