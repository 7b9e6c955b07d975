#pragma once

#include <QString>
#include <QTemporaryDir>

namespace mirava::test {

// Where a test saves its screenshots: MIRAVA_SCREENSHOT_DIR when it is set
// (docs/screenshots), otherwise `scratch`. The folder exists on return.
QString screenshotFolder(const QTemporaryDir& scratch);

} // namespace mirava::test
