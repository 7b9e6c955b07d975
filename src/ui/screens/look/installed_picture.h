#pragma once

#include <QString>

namespace mirava {

// The resource path (":/assets/mirava/…") of an installed picture given by
// its installed path ("assets/mirava/…"); registers the pictures' resources
// on first use.
QString installedPicturePath(const QString& assetPath);

} // namespace mirava
