/*
 * Prefers the environment's folder to the scratch one and creates it with any missing parents,
 * which is harmless when it already exists.
 */
#include "support/screenshot_folder.h"

#include <QDir>

namespace mirava::test {

QString screenshotFolder(const QTemporaryDir& scratch) {
    const QString folder = qEnvironmentVariableIsSet("MIRAVA_SCREENSHOT_DIR")
                               ? qEnvironmentVariable("MIRAVA_SCREENSHOT_DIR")
                               : scratch.path();
    QDir().mkpath(folder);
    return folder;
}

} // namespace mirava::test
