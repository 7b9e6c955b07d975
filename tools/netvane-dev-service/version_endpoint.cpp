#include "version_endpoint.h"

#include "json_io.h"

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

HttpResponse VersionEndpoint::download(const QString& fileName) const {
    if (fileName != installerName(m_build))
        throw BadRequest{404, QStringLiteral("No such download")};
    const QString page =
        QStringLiteral("<!doctype html><html lang=\"ru\"><meta charset=\"utf-8\">"
                       "<title>Mirava %1</title><body><h1>Mirava %1</h1>"
                       "<p>Локальный сервис Netvane не раздаёт установщики. В настоящей поставке "
                       "здесь начинается загрузка новой версии.</p></body></html>")
            .arg(versionText(m_build));
    return HttpResponse{200, "text/html; charset=utf-8", page.toUtf8(), {}};
}

} // namespace mirava
