#pragma once

#include "http_message.h"

#include <QByteArray>
#include <QString>
#include <utility>

namespace mirava {

// GET /mirava/windows/version.json, the newest build and its download
// address, and GET /mirava/windows/<file>, the installer download: a built
// installer when one is given, else a small placeholder file.
class VersionEndpoint {
public:
    VersionEndpoint(int build, int minSupportedBuild, QString installerFile)
        : m_build(build), m_minSupported(minSupportedBuild),
          m_installerFile(std::move(installerFile)) {}

    HttpResponse versionFile(const QString& origin) const;
    HttpResponse download(const QString& fileName) const;

    // "0.6.4+34" for the running build; later builds count the patch up.
    static QString versionText(int build);

private:
    QByteArray downloadBody() const;

    int m_build;
    int m_minSupported;
    QString m_installerFile;
};

} // namespace mirava
