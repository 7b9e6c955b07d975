#pragma once

#include <QString>

namespace mirava {

// Creates `folder` with any missing parents. A folder created here is made
// readable by the current user only (on POSIX systems); parents and a folder
// that already exists keep their modes. False when it cannot be created.
bool createPrivateFolder(const QString& folder);

// Why no file can be created in `folder`, or the empty text when one can. A
// throw-away file is created and removed to find out, so read-only mounts,
// permissions and pseudo file systems are all caught.
QString folderWriteProblem(const QString& folder);

// Makes the creation, rename or removal of a file in `folder` durable: on
// POSIX systems a directory entry is only persisted once its folder is
// synced. Does nothing elsewhere.
void syncFolder(const QString& folder);

} // namespace mirava
