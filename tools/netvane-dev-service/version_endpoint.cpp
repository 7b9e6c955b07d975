#include "version_endpoint.h"

#include "json_io.h"

#include <QFile>
#include <nlohmann/json.hpp>

namespace mirava {

namespace {

constexpr int runningBuild = MIRAVA_BUILD_NUMBER;

QString installerName(int build) {
    return QStringLiteral("Mirava-Setup-%1.exe").arg(VersionEndpoint::versionText(build));
}

} // namespace

QString VersionEndpoint::versionText(int build) {
    return QStringLiteral("0.6.%1+%2").arg(std::max(0, 4 + build - runningBuild)).arg(build);
}

HttpResponse VersionEndpoint::versionFile(const QString& origin) const {
    nlohmann::ordered_json file;
    file["build"] = m_build;
    file["version"] = utf8(versionText(m_build));
    file["url"] = utf8(origin + QStringLiteral("/mirava/windows/") + installerName(m_build));
    file["min_supported_build"] = m_minSupported;
    file["notes"] = m_build > runningBuild
                        ? "Обновлённый прогноз дня, более быстрый запуск и исправления в разделе "
                          "карьеры."
                        : "";
    return jsonResponse(200, file);
}

QByteArray VersionEndpoint::downloadBody() const {
    if (!m_installerFile.isEmpty()) {
        // Read at each request, so that a rebuilt installer is served as it
        // is now.
        QFile installer(m_installerFile);
        if (!installer.open(QIODevice::ReadOnly))
            throw BadRequest{
                500,
                QStringLiteral("The installer cannot be read: %1").arg(installer.errorString())};
        return installer.readAll();
    }
    // A few bytes of text stand in for the installer: the download completes
    // like a real one, and nothing in it can be run.
    return QStringLiteral("Mirava %1: placeholder download from the local Netvane reference "
                          "service. It is not an installer.\n")
        .arg(versionText(m_build))
        .toUtf8();
}

HttpResponse VersionEndpoint::download(const QString& fileName) const {
    if (fileName != installerName(m_build))
        throw BadRequest{404, QStringLiteral("No such download")};
    HttpResponse response{200, "application/octet-stream", downloadBody(), {}};
    response.headers.append(
        {QByteArrayLiteral("content-disposition"),
         QByteArrayLiteral("attachment; filename=\"") + installerName(m_build).toUtf8() + '"'});
    return response;
}

} // namespace mirava
