#include "screens/look/installed_picture.h"

// Resources of a static library are not registered automatically; this must
// be called from outside any namespace.
static void initInstalledPictureResources() {
    Q_INIT_RESOURCE(mirava);
}

namespace mirava {

QString installedPicturePath(const QString& assetPath) {
    static const bool registered = [] {
        initInstalledPictureResources();
        return true;
    }();
    Q_UNUSED(registered);
    return QStringLiteral(":/") + assetPath;
}

} // namespace mirava
