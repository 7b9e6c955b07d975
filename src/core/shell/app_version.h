#pragma once

#include <QString>

namespace mirava {

// The running build's version, fixed when it is compiled.
inline QString appVersionText() {
    return QStringLiteral(MIRAVA_VERSION_TEXT);
}
inline constexpr int appBuildNumber = MIRAVA_BUILD_NUMBER;

} // namespace mirava
