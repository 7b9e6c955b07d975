#pragma once

#include "connection/netvane_client_lookup.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <chrono>
#include <optional>
#include <stdexcept>

namespace mirava {

class MiravaShellState;

// The user's access could not be obtained: no record after every attempt,
// a record without usable configurations, or the shell went away.
class VpnAccessError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::chrono::milliseconds accessLookupRetryDelay{700};
inline constexpr std::chrono::milliseconds configFetchRetryDelay{900};

// The shell's access operations, asking the service with the shell's
// client, phone and installation ID. The waits between attempts go through
// the shell's `pause`.

// Up to `attempts` lookups of the user's record, a pause between two;
// nothing when every one failed (the failures are not reported).
QCoro::Task<std::optional<NetvaneClientLookup>> lookupVpnAccess(QPointer<MiravaShellState> shell,
                                                                int attempts = 1);

// A record with at least one usable configuration, from a lookup of three
// attempts. Callers that come while one runs share it and get its outcome;
// VpnAccessError when it found nothing usable.
QCoro::Task<NetvaneClientLookup> ensureVpnAccess(QPointer<MiravaShellState> shell);

// The text of a configuration, in up to three attempts with a pause between
// two; the last attempt's error when all failed.
QCoro::Task<QString> fetchVpnConfigWithRetry(QPointer<MiravaShellState> shell, qint64 configId);

} // namespace mirava
