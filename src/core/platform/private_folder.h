#pragma once

#include <QString>

namespace mirava {

// Creates `folder` with any missing parents. A folder created here is made
// readable by the current user only: mode 0700 on POSIX systems; on Windows
// an access list of its own for the user, SYSTEM and the Administrators.
// Parents and a folder that already exists keep theirs. False when it cannot
// be created.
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
