#pragma once

#include "platform/keychain_key_source.h"

#include <QCoro/QCoroTask>
#include <QLockFile>
#include <memory>

namespace mirava {

// A lock held by one process of the user at a time while it creates the key
// of `entry`, so that two processes starting at once do not each save a key
// of their own. Waits without blocking while another process holds it; a
// holder that died or held it for 30 seconds loses it. None when no lock file
// can be made (no private runtime folder): creation then goes on unguarded.
QCoro::Task<std::unique_ptr<QLockFile>> lockKeyCreation(KeychainEntry entry);

} // namespace mirava
