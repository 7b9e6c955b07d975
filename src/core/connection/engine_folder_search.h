#pragma once

#include <QString>
#include <optional>

namespace mirava {

// The first file in `folder` or any of its subfolders, in the order of the
// system's directory listing, whose name in lower case is `lowerCaseName`.
// Nothing when the folder is missing or holds no such file.
std::optional<QString> findFileInFolderTree(const QString& folder, QStringView lowerCaseName);

} // namespace mirava
