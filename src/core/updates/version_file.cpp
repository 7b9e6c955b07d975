/*
 * Decides whether a downloaded version file announces an update this build may offer. Malformed
 * content is thrown as an error, whereas an old build number or a refused address quietly gives
 * none, so callers can't tell those two apart.
 */
#include "updates/version_file.h"

#include "net/json_text.h"
#include "net/request_errors.h"
#include "net/strict_utf8.h"

#include <QUrl>
#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

namespace mirava {

bool isAllowedUpdateAddress(const QString& address, const QString& serviceHost) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty() ||
        url.host().compare(serviceHost, Qt::CaseInsensitive) != 0) {
        return false;
    }
    // Decoding comes first so that "/mirava/%2e%2e/x" is seen as "/mirava/../x": it passes the
    // folder test but is refused for its ".." segment.
    const QString path = url.path(QUrl::FullyDecoded);
    if (!path.startsWith(QStringView(updateDownloadFolder))) {
        return false;
    }
    const QStringList segments = path.split(u'/');
    return !segments.contains(QStringLiteral("..")) && !segments.contains(QStringLiteral("."));
}

std::optional<NetvaneInternalUpdate>
decodeVersionFile(QByteArrayView body, const QString& serviceHost, int runningBuild) {
    const std::optional<nlohmann::ordered_json> file = parseJsonObject(decodeUtf8Strictly(body));
    if (!file) {
        throw FormatError(QStringLiteral("The version file is not a JSON object"));
    }
    // Both numbers are read before anything is decided, so that a wrong type
    // fails the check whatever the build says.
    const qint64 build = jsonIntegerMember(*file, "build", 0);
    const qint64 minSupportedBuild = jsonIntegerMember(*file, "min_supported_build", 0);
    // An equal number is not newer: a running build 12 ignores 12 and accepts 13.
    if (build <= runningBuild) {
        return std::nullopt;
    }
    const QString url = jsonTextMember(*file, "url");
    if (!isAllowedUpdateAddress(url, serviceHost)) {
        return std::nullopt;
    }
    NetvaneInternalUpdate update;
    update.version = jsonTextMember(*file, "version");
    // Clamped while still 64-bit, so 3000000000 becomes 2147483647 and not a negative build.
    update.minSupportedBuild = int(std::clamp<qint64>(
        minSupportedBuild, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    update.url = url;
    update.notes = jsonTextMember(*file, "notes");
    return update;
}

} // namespace mirava
