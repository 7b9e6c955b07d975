#pragma once

#include "http_message.h"

#include <QString>

namespace mirava {

// GET /mirava/windows/version.json, the newest build and its download
// address, and GET /mirava/windows/<file>, a small placeholder file standing
// in for the installer download.
class VersionEndpoint {
public:
    VersionEndpoint(int build, int minSupportedBuild)
        : m_build(build), m_minSupported(minSupportedBuild) {}

    HttpResponse versionFile(const QString& origin) const;
    HttpResponse download(const QString& fileName) const;

    // "0.6.4+34" for the running build; later builds count the patch up.
    static QString versionText(int build);

private:
    int m_build;
    int m_minSupported;
};

} // namespace mirava
