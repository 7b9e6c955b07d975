#pragma once

#include "platform/encryption_key.h"

#include <QString>
#include <memory>
#include <optional>

namespace mirava {

// The encrypted store's files: one per key in a private folder, named after a
// hash of the key so that no key text ever becomes a path. These functions
// block on the disk: call them off the UI thread. They never throw; a failure
// is reported in `failure` (empty on success).

struct SealedRead {
    std::optional<QString> value;
    // Where a file that could not be opened was moved, if one was.
    QString movedAsideTo;
    QString failure;
};

// The value of `keyName`, none when there is no file. A file that does not
// open with `key` is renamed to "<file>.damaged-<UTC time>" beside it and
// reads as none.
SealedRead readSealedFile(const QString& folder, const QString& keyName,
                          std::shared_ptr<const EncryptionKey> key);

// Seals `value` and replaces the file of `keyName` atomically (owner-only
// folder and file). Returns the failure, or the empty text.
QString writeSealedFile(const QString& folder, const QString& keyName, const QString& value,
                        std::shared_ptr<const EncryptionKey> key);

// Whether `folder` holds any sealed value.
bool holdsSealedFiles(const QString& folder);

// Deletes the file of `keyName`; a missing file is fine. Returns the failure,
// or the empty text.
QString removeSealedFile(const QString& folder, const QString& keyName);

} // namespace mirava
