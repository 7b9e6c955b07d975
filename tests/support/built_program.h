#pragma once

#include <QString>

namespace mirava {

// A program of this build tree: MIRAVA_BUILD_DIR, then `relativePath`
// ("src/app/mirava"), with ".exe" on Windows.
QString builtProgram(const QString& relativePath);

} // namespace mirava
